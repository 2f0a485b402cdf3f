// Whether the tests run under an emulator (the cross build's tests under qemu), and the trial
// counts of long randomised tests, which are fewer there: each trial is many times slower.
#pragma once

#include <cstdlib>

// True when ICEFISHING_EMULATED is set and not empty (the aarch64 test preset sets it).
inline bool UnderEmulation() {
    const char* emulated = std::getenv("ICEFISHING_EMULATED");
    return emulated != nullptr && *emulated != '\0';
}

// `native` trials normally, `emulated` under an emulator. [Limit: 1 <= emulated <= native]
inline int TrialCount(int native, int emulated) {
    return UnderEmulation() ? emulated : native;
}
