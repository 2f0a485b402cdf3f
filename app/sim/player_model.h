// The balance report's player: a person of ordinary skill rather than the automatic play's
// steady one. It reacts to the gauge after a short delay, taps at a chosen rate, stops a few
// steps from the fish and draws a loop of a finger's size, each varied a little from one time to
// the next.
#pragma once

#include <cstdint>

#include "autoplay.h"

// Taps a person can keep up on the gauge. [Units: taps a second]
inline constexpr double kMinTapsPerSecond = 0.5;
inline constexpr double kMaxTapsPerSecond = 20.0;

// The style of a person tapping `tapsPerSecond` (a tap lasts two frames of `frameTime`), the
// spread drawn from `seed`, giving up a sub-level after `timeLimit`.
// [Units: taps a second, seconds] [Limit: kMinTapsPerSecond <= tapsPerSecond <= kMaxTapsPerSecond]
PlayStyle PersonPlayStyle(double tapsPerSecond, float frameTime, std::uint64_t seed,
                          double timeLimit);
