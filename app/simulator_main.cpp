// The headless simulator: runs frames of the game with a fixed time step.
#include <cstdio>

#include "platform/engine.h"

int main() {
    platform::Engine engine;
    engine.RunFrames(60, 1.0f / 60.0f);
    std::printf("ran %ld frames\n", engine.Clock().FrameCount());
    return 0;
}
