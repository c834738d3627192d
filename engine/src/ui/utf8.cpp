/*
 * Turns UTF-8 bytes into code points without ever failing: a malformed sequence becomes a
 * replacement character and decoding goes on.
 */
#include "engine/ui/utf8.h"

namespace engine {

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string out;
    // Enough for any input, since each code point uses up at least one byte.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t code = 0;
        char32_t least = 0;  // smaller values are overlong encodings
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xe0) == 0xc0) {
            length = 2;
            code = lead & 0x1f;
            least = 0x80;
        } else if ((lead & 0xf0) == 0xe0) {
            length = 3;
            code = lead & 0x0f;
            least = 0x800;
        } else if ((lead & 0xf8) == 0xf0) {
            length = 4;
            code = lead & 0x07;
            least = 0x10000;
        }
        // Length is still 0 for a stray continuation byte or a lead of 0xf8 and above; a sequence
        // cut off by the end fails here too.
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xc0) != 0x80) valid = false;
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            code = (code << 6) | (next & 0x3f);
        }
        valid = valid && code >= least && code <= 0x10ffff && !(code >= 0xd800 && code <= 0xdfff);
        if (valid) {
            out.push_back(code);
            i += static_cast<std::size_t>(length);
        } else {
            out.push_back(Replacement);
            // Skips one byte only, so a good character right after a bad lead survives; C0 80
            // gives two replacements.
            ++i;
        }
    }
    return out;
}

}  // namespace engine
