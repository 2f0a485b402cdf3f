// Short words that rise from about 62% of the screen's height and fade out over a second: "Got
// away!" when a fish escapes, "Not this one!" when a landed fish does not count for the objective,
// "+1" when it does. Drawn only: it moves and fades its own labels on the game clock (they stand
// still while the game is paused), draws from no random source and changes nothing the game
// plays by.
#pragma once

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "core/component.h"
#include "core/event.h"
#include "core/object.h"
#include "widgets/image.h"
#include "widgets/text_label.h"
#include "widgets/ui_rect.h"

class Fish;

class FeedbackWords : public platform::Component {
  public:
    // How long a word shows, and how far it rises meanwhile. [Units: seconds; display units]
    static constexpr float kShowSeconds = 1.0f;
    static constexpr float kRise = 160.0f;
    // The share of kShowSeconds a word stays fully opaque before it fades. [Units: fraction]
    static constexpr float kOpaqueShare = 0.5f;
    // The backing's opacity while the word is opaque. [Units: fraction]
    static constexpr float kToastOpacity = 0.8f;

    static constexpr const char* kEscaped = "Got away!";
    static constexpr const char* kNotCounted = "Not this one!";
    static constexpr const char* kCounted = "+1";

    // One word's place: its rectangle (anchored where words start), backing and label.
    struct Slot {
        platform::Ref<platform::UiRect> rect;
        platform::Ref<platform::Image> toast;
        platform::Ref<platform::TextLabel> label;
    };

    // ---- Set in the scene ----
    // Where words show; a new word takes a free slot, else the oldest word's.
    std::vector<Slot> slots;

    // Puts `words` up in `color` (its alpha fades).
    void Show(std::string words, glm::vec4 color);
    // The words up now, oldest first.
    std::vector<std::string> Shown() const;

  protected:
    // Listens for bites, catches and escapes; hides every slot.
    void OnCreate() override;
    // Rises and fades the words up; hides each when its time is over.
    void OnUpdate() override;

  private:
    struct Word {
        float age = -1.0f;  // since it went up; < 0: the slot is free [Units: seconds]
        glm::vec4 color{1.0f};
        float startY = 0.0f;  // the rectangle's anchored height when it went up
        long order = 0;       // when it went up, among words
    };

    void OnCaptured();
    void Place(std::size_t index);

    std::vector<Word> _words;
    long _shownCount = 0;
    // Catches counted for the objective when the fish on the hook bit, or -1 unknown.
    int _countAtBite = -1;
    std::vector<platform::Connection> _connections;
};
