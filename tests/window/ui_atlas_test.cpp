// The interface's sprite atlas: the committed one holds every sprite the screens name, the
// stretchable ones with nine-slice borders; a missing or broken atlas is bad content naming the
// file and what is wrong.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "content/content_files.h"
#include "window/ui_atlas.h"

namespace {

using ::testing::HasSubstr;
using window::UiAtlas;

TEST(UiAtlasTest, TheCommittedAtlasHoldsEverySpriteOfTheScreens) {
    const UiAtlas atlas = UiAtlas::Load();
    // The atlas is square with four bytes a pixel, so a side of 2048 needs 2048 * 2048 * 4 bytes.
    EXPECT_EQ(atlas.Pixels().size(), static_cast<std::size_t>(atlas.Size()) * atlas.Size() * 4);
    for (const char* name :
         {"panel", "button", "button_secondary", "toast", "bubble", "gauge_track", "gauge_fill",
          "field", "field_focused", "toggle_box", "slider_track", "slider_fill"}) {
        const window::UiSprite* sprite = atlas.Find(name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_TRUE(sprite->NineSlice()) << name << " stretches without distorting its corners";
    }
    for (const char* name : {"joystick_bg",
                             "joystick_handle",
                             "sublevel_done",
                             "sublevel_todo",
                             "icon_cut",
                             "icon_close",
                             "icon_pause",
                             "icon_play",
                             "icon_sound_on",
                             "icon_sound_off",
                             "icon_music_on",
                             "icon_music_off",
                             "icon_vibration_on",
                             "icon_vibration_off",
                             "icon_restart",
                             "icon_quit",
                             "icon_fish",
                             "hand",
                             "star",
                             "toggle_check",
                             "slider_knob"}) {
        const window::UiSprite* sprite = atlas.Find(name);
        ASSERT_NE(sprite, nullptr) << name;
        // These are drawn whole; borders appearing on one of them would mean its index line has
        // changed.
        EXPECT_FALSE(sprite->NineSlice()) << name;
    }
    // Find's result can be dereferenced here without a check because the loops above have already
    // asserted that gauge_fill and icon_pause exist.
    EXPECT_EQ(atlas.Find("gauge_fill")->track, "gauge_track");
    EXPECT_EQ(atlas.Find("no_such_sprite"), nullptr);
    // Drawn at twice the reference screen's size: a 192-pixel icon shows 96 across.
    EXPECT_EQ(atlas.Find("icon_pause")->size, glm::vec2(96.0f, 96.0f));
}

TEST(UiAtlasTest, AMissingOrBrokenAtlasIsBadContentNamingTheFile) {
    // Both real files are read before the loop replaces the content source. Each case then spoils
    // just one of them, so the error can only come from the file it names.
    const std::string png = platform::ReadContentFile(UiAtlas::kImagePath);
    const std::string index = platform::ReadContentFile(UiAtlas::kIndexPath);
    // An empty optional stands for a file that is not there, unlike an empty string, which is a
    // file that exists but has no first line to read.
    struct Case {
        std::optional<std::string> png;
        std::optional<std::string> index;
        std::string message;
    };
    // The index cases fail one rule each. The first panel line has too few numbers; the next ends
    // at 2000 + 240 = 2240, past the 2048 side; the third has borders of 200 + 200 = 400 in a
    // sprite 240 across; the last names a track that the index does not hold.
    const Case cases[] = {
        {std::nullopt, index, "content/assets/ui_atlas.png"},
        {"not a png", index, "content/assets/ui_atlas.png: not a PNG image"},
        {png, std::nullopt, "content/assets/ui_atlas.txt"},
        {png, "", "content/assets/ui_atlas.txt: line 1"},
        {png, "atlas 1024 2\n", "the atlas is 1024 pixels wide here, 2048"},
        {png, "atlas 2048 2\npanel 0 0 240\n", "ui_atlas.txt: line 2"},
        {png, "atlas 2048 2\npanel 2000 0 240 240 0 0 0 0\n", "ui_atlas.txt: line 2"},
        {png, "atlas 2048 2\npanel 0 0 240 240 200 0 200 0\n", "ui_atlas.txt: line 2"},
        {png, "atlas 2048 2\nfill 0 0 20 20 0 0 0 0 track\n", "fill's track track is not"},
    };
    for (const Case& test : cases) {
        // The source captures the current case by reference, so it may be used only while that
        // case is alive; the next turn of the loop replaces it.
        platform::SetContentSource([&](const std::string& path) -> std::optional<std::string> {
            return path == UiAtlas::kImagePath   ? test.png
                   : path == UiAtlas::kIndexPath ? test.index
                                                 : std::nullopt;
        });
        try {
            UiAtlas::Load();
            // This failure does not end the test, so the remaining cases still run and the source
            // is still reset below.
            ADD_FAILURE() << test.message << ": read as an atlas";
        } catch (const platform::ContentError& error) {
            EXPECT_THAT(error.what(), HasSubstr(test.message));
        }
    }
    // The content source is shared by the whole process. An empty one removes the lambda, whose
    // captured case is gone by now, so that later tests do not call it.
    platform::SetContentSource({});
}

}  // namespace
