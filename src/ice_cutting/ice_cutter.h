// Turns a finger-drawn loop on the ice into a hole. While its scene object is active the cutter
// takes finger input (the cutting phase); while inactive it takes none.
#pragma once

#include "frame/singleton.h"

class IceCutter : public Singleton<IceCutter> {};
