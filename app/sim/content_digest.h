// A digest of the content a game is built from, so that a recording replayed on other content is
// refused before it plays differently.
#pragma once

#include <string>

// 64-bit FNV-1a over the names and bytes of the content files the scene is built from, in a
// fixed order, as 16 hexadecimal digits. Throws platform::ContentError when a file is missing.
std::string ContentDigest();
