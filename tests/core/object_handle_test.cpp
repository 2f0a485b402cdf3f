// Weak handles to objects: empty once the target is marked destroyed, whether they were made
// before or after, and never revived by a new object in the old one's slot.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/object.h"

namespace {

using platform::Object;
using platform::Ref;

class HandleTarget : public Object {
  public:
    void MarkGone() { MarkDestroyed(); }
};

class DerivedHandleTarget : public HandleTarget {};

TEST(ObjectHandleTest, HandlesMadeBeforeOrAfterDestructionAreEmpty) {
    DerivedHandleTarget target;
    const Ref<DerivedHandleTarget> before(&target);
    const Ref<HandleTarget> converted = before;
    ASSERT_EQ(before.Get(), &target);
    ASSERT_EQ(converted.Get(), &target);
    target.MarkGone();
    EXPECT_FALSE(target.IsAlive());
    EXPECT_EQ(before.Get(), nullptr);
    EXPECT_EQ(converted.Get(), nullptr);
    // The object still exists (its destructor has not run): a handle made now is empty too.
    EXPECT_EQ(Ref<DerivedHandleTarget>(&target).Get(), nullptr);
    EXPECT_EQ(Ref<Object>(target).Get(), nullptr);
    EXPECT_THROW(*Ref<HandleTarget>(&target), platform::EmptyReferenceError);
}

TEST(ObjectHandleTest, AReusedSlotDoesNotReviveOldHandles) {
    std::vector<Ref<HandleTarget>> old;
    for (int i = 0; i < 8; ++i) {
        auto target = std::make_unique<HandleTarget>();
        old.emplace_back(target.get());
        if (i % 2 == 0) {
            target->MarkGone();  // destroyed by the scene, then freed
        }
    }
    std::vector<std::unique_ptr<HandleTarget>> fresh;
    std::vector<Ref<HandleTarget>> current;
    for (int i = 0; i < 8; ++i) {
        fresh.push_back(std::make_unique<HandleTarget>());
        current.emplace_back(fresh.back().get());
    }
    for (std::size_t i = 0; i < old.size(); ++i) {
        EXPECT_EQ(old[i].Get(), nullptr) << i;
        EXPECT_EQ(current[i].Get(), fresh[i].get()) << i;
    }
}

}  // namespace
