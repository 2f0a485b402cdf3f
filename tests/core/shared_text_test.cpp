// Shared text: holders of equal text share one copy, each holder changes only itself, and a
// holder may take its own text or another holder's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/shared_text.h"

namespace {

using platform::SharedText;

TEST(SharedTextTest, EqualTextIsKeptOnceAndDifferentTextApart) {
    const SharedText first("Fish(Clone)");
    const SharedText second(std::string("Fish") + "(Clone)");
    const SharedText other("Body");
    EXPECT_EQ(&first.str(), &second.str());
    EXPECT_NE(&first.str(), &other.str());
    EXPECT_EQ(other.str(), "Body");
}

TEST(SharedTextTest, AssigningChangesOnlyThatHolder) {
    SharedText renamed("shared name");
    const SharedText kept("shared name");
    const SharedText copy(kept);
    renamed.Assign("a new name");
    EXPECT_EQ(renamed.str(), "a new name");
    EXPECT_EQ(kept.str(), "shared name");
    EXPECT_EQ(&copy.str(), &kept.str());
}

TEST(SharedTextTest, ALoneHolderMayTakeItsOwnTextOrItself) {
    // The holder is the text's only one: dropping it before taking the new one would read
    // freed memory (the sanitizer build catches that).
    SharedText alone("only holder of this text");
    alone.Assign(alone.str());
    EXPECT_EQ(alone.str(), "only holder of this text");
    auto& self = alone;
    alone = self;
    EXPECT_EQ(alone.str(), "only holder of this text");
}

TEST(SharedTextTest, TextComesBackAfterItsLastHolderWent) {
    { const SharedText gone("short-lived text"); }
    SharedText again("short-lived text");
    EXPECT_EQ(again.str(), "short-lived text");
    const SharedText other("another text");
    again = other;
    EXPECT_EQ(&again.str(), &other.str());
}

TEST(SharedTextTest, ATextStaysInPlaceWhileOthersComeAndGo) {
    const SharedText kept("kept while others come and go");
    const std::string& text = kept.str();
    std::vector<SharedText> others;
    for (int i = 0; i < 5000; ++i) {
        others.emplace_back("other text " + std::to_string(i));
        if (i % 3 == 0) {
            others.erase(others.begin() + i / 6);
        }
    }
    EXPECT_EQ(&kept.str(), &text);
    EXPECT_EQ(text, "kept while others come and go");
    EXPECT_EQ(others.back().str(), "other text 4999");
}

}  // namespace
