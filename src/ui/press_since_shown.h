// Presses of the primary pointer as a dismissable overlay sees them: the press in the frame in
// which the overlay was shown (often the very press that showed it) does not count.
#pragma once

#include "engine/engine.h"

class PressSinceShown {
  public:
    // Call when the overlay is shown (its enable step).
    void MarkShown() { _shownFrame = platform::Engine::Current().Clock().FrameCount(); }
    // True when the primary pointer was pressed in this frame, a later frame than the showing.
    bool PressedThisFrame() const {
        platform::Engine& engine = platform::Engine::Current();
        return engine.GetInput().PointerPressedThisFrame() &&
               engine.Clock().FrameCount() > _shownFrame;
    }

  private:
    long _shownFrame = -1;  // frame number of the latest showing
};
