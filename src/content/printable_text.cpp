/*
 * Makes text fit for display by copying printable ASCII and well-formed UTF-8 characters and
 * writing every other byte as \x and two hex digits. PrintableText walks the bytes and asks
 * Utf8Length how far each non-ASCII character reaches.
 */
#include "content/printable_text.h"

namespace platform {

namespace {

// Length of the well-formed UTF-8 character of two or more bytes at `at`, or 0. Overlong forms,
// surrogates and values above U+10FFFF are not well-formed.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    // c0 and c1 could begin only overlong forms, and f5 upwards only values beyond U+10FFFF, so
    // neither counts as a lead byte.
    const std::size_t length = lead >= 0xc2 && lead <= 0xdf   ? 2
                               : lead >= 0xe0 && lead <= 0xef ? 3
                               : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                              : 0;
    if (length == 0 || at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) {
            return 0;
        }
    }
    // The second byte settles the rest: after e0 or f0 a low one means an overlong form, after ed
    // a high one means a surrogate, and after f4 a high one exceeds U+10FFFF.
    const unsigned char second = byte(1);
    const bool wellFormed = (lead != 0xe0 || second >= 0xa0) && (lead != 0xed || second < 0xa0) &&
                            (lead != 0xf0 || second >= 0x90) && (lead != 0xf4 || second < 0x90);
    // U+0080 to U+009F are control characters.
    const bool control = lead == 0xc2 && second < 0xa0;
    return wellFormed && !control ? length : 0;
}

}  // namespace

std::string PrintableText(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string printable;
    printable.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte >= 0x20 && byte < 0x7f) {
            printable += text[at++];
        } else if (const std::size_t length = byte >= 0x80 ? Utf8Length(text, at) : 0) {
            printable.append(text.substr(at, length));
            at += length;
        } else {
            // Only one byte is consumed, so scanning resumes right after it: the bytes e2 82 41
            // become "\xe2\x82A", and the valid letter is kept.
            printable += "\\x";
            printable += kHex[byte >> 4];
            printable += kHex[byte & 0xf];
            ++at;
        }
    }
    return printable;
}

}  // namespace platform
