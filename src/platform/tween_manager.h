// Tweens on the game clock. (Being written.)
#pragma once

namespace platform {

class TweenManager {
  public:
    void Update(float deltaTime) { (void)deltaTime; }
};

}  // namespace platform
