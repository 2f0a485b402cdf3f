// Frames presented through SDL's offscreen driver, whose swap shows nothing: each is handed to
// the driver and run, so that memory stays flat however many frames a run presents.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "render_fixture.h"

namespace {

// This process's resident memory. [Units: kilobytes]
long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) {
            return std::stol(line.substr(6));
        }
    }
    ADD_FAILURE() << "no VmRSS in /proc/self/status";
    return 0;
}

TEST_F(RenderTest, PresentedFramesDoNotPileUpInMemory) {
    Run(kQuietLake);
    Run("start\n");
    Present(100);  // the driver's caches, buffers and threads reach their size
    const long before = ResidentKilobytes();
    Present(200);
    // Left unrun, each frame of this window holds about 0.6 MB.
    EXPECT_LT(ResidentKilobytes() - before, 16 * 1024);
}

}  // namespace
