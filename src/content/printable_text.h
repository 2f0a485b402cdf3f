// Text quoted from a file or a command line, made safe to show in a one-line message on a
// terminal: raw control bytes and stray bytes of a binary file would otherwise reach it.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// `text` with printable ASCII and well-formed UTF-8 characters as they are, and every other
// byte (control characters, DEL, the C1 controls, bytes of no whole UTF-8 character) as \xNN.
std::string PrintableText(std::string_view text);

}  // namespace platform
