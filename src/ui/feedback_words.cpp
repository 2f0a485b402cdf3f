/*
 * Shows short words in a fixed set of screen slots and animates them on the game clock. _words
 * runs parallel to slots, and an age below zero marks a slot as free. Fish events drive it: a bite
 * notes the objective's count, a landing compares the current count with that note to choose the
 * words, and an escape shows its own. OnUpdate then ages, moves and frees the words.
 */
#include "ui/feedback_words.h"

#include <algorithm>
#include <utility>

#include "core/engine_core.h"
#include "core/scene.h"
#include "fish/fish.h"
#include "levels/level_manager.h"

namespace {

constexpr glm::vec4 kEscapedColor{1.0f, 0.55f, 0.45f, 1.0f};
constexpr glm::vec4 kNotCountedColor{1.0f, 0.85f, 0.4f, 1.0f};
constexpr glm::vec4 kCountedColor{0.55f, 1.0f, 0.5f, 1.0f};

// Catches counted for the current objective, or -1 in a scene without levels.
int CountedCatches(platform::Scene& scene) {
    const auto* levels = scene.FindFirstObjectOfType<LevelManager>();
    return levels != nullptr ? levels->CaughtFishCount() : -1;
}

}  // namespace

void FeedbackWords::Show(std::string words, glm::vec4 color) {
    // Without slots there is no word to replace, and index 0 below would be out of range.
    if (slots.empty()) {
        return;
    }
    // The first free slot wins. With none free, the lowest order does, which is the oldest word:
    // orders 7, 5, 6 give index 1.
    std::size_t index = 0;
    for (std::size_t i = 0; i < _words.size(); ++i) {
        if (_words[i].age < 0.0f) {
            index = i;
            break;
        }
        if (_words[i].order < _words[index].order) {
            index = i;
        }
    }
    const Slot& slot = slots[index];
    // startY is carried over because the slot may be taken over in mid-rise, when the rectangle
    // already stands above its start.
    _words[index] = {0.0f, color, _words[index].startY, ++_shownCount};
    if (slot.label) {
        slot.label->SetText(std::move(words));
    }
    if (slot.rect) {
        slot.rect->gameObject().SetActive(true);
    }
    Place(index);
}

std::vector<std::string> FeedbackWords::Shown() const {
    std::vector<std::size_t> up;
    for (std::size_t i = 0; i < _words.size(); ++i) {
        if (_words[i].age >= 0.0f) {
            up.push_back(i);
        }
    }
    // Slots are reused as they come free, so their index says nothing about age; order does.
    std::sort(up.begin(), up.end(),
              [&](std::size_t a, std::size_t b) { return _words[a].order < _words[b].order; });
    std::vector<std::string> shown;
    for (std::size_t i : up) {
        shown.push_back(slots[i].label ? slots[i].label->Text() : std::string());
    }
    return shown;
}

void FeedbackWords::OnCreate() {
    // The slots must be set before this runs, since a slot added later would have no matching
    // word.
    _words.assign(slots.size(), Word{});
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].rect) {
            _words[i].startY = slots[i].rect->AnchoredPosition().y;
            slots[i].rect->gameObject().SetActive(false);
        }
    }
    _connections.push_back(Fish::FishCaught.Connect(
        [this](Fish&) { _countAtBite = CountedCatches(gameObject().scene()); }));
    _connections.push_back(Fish::FishCaptured.Connect([this](Fish&) { OnCaptured(); }));
    _connections.push_back(
        Fish::FishRanAway.Connect([this](Fish&) { Show(kEscaped, kEscapedColor); }));
}

// Relies on the count being updated before FishCaptured arrives: 2 at the bite and 3 now shows
// kCounted, 2 and 2 shows kNotCounted.
void FeedbackWords::OnCaptured() {
    const int counted = CountedCatches(gameObject().scene());
    if (counted < 0) {
        return;
    }
    if (counted != _countAtBite) {
        Show(kCounted, kCountedColor);
    } else {
        Show(kNotCounted, kNotCountedColor);
    }
}

void FeedbackWords::OnUpdate() {
    const float delta = engineCore().Clock().DeltaTime();
    for (std::size_t i = 0; i < _words.size(); ++i) {
        if (_words[i].age < 0.0f) {
            continue;
        }
        _words[i].age += delta;
        if (_words[i].age >= kShowSeconds) {
            _words[i].age = -1.0f;
            if (slots[i].rect) {
                slots[i].rect->gameObject().SetActive(false);
            }
            continue;
        }
        Place(i);
    }
}

void FeedbackWords::Place(std::size_t index) {
    const Word& word = _words[index];
    const Slot& slot = slots[index];
    const float t = word.age / kShowSeconds;
    // Rising quickly at first, then slowing; fading over the last part of its time.
    const float rise = 1.0f - (1.0f - t) * (1.0f - t);
    // Stays at 1 for the first half, where the clamp cuts off values up to 2, then falls evenly: t
    // = 0.75 gives 0.25 / 0.5 = 0.5.
    const float alpha = std::clamp((1.0f - t) / (1.0f - kOpaqueShare), 0.0f, 1.0f);
    if (slot.rect) {
        // At t = 0.5 rise is 0.75, which puts the word 120 units above startY.
        slot.rect->SetAnchoredPosition(
            {slot.rect->AnchoredPosition().x, word.startY + kRise * rise});
    }
    if (slot.label) {
        slot.label->SetColor({word.color.r, word.color.g, word.color.b, word.color.a * alpha});
    }
    if (slot.toast) {
        glm::vec4 backing = slot.toast->Color();
        backing.a = kToastOpacity * alpha;
        slot.toast->SetColor(backing);
    }
}
