/*
 * Converts between UTF-8 and UTF-16 with the utfcpp library, one function per direction, and puts
 * U+FFFD where the input is malformed.
 */
#include "Main/TextConvert.h"

#include <utf8.h>

#include <iterator>

namespace {

constexpr char16_t kReplacement = 0xFFFD;

} // namespace

std::u16string ConvertAnsiToWide(std::string_view text)
{
    // Every bad sequence becomes one replacement character, so the rest converts cleanly.
    std::string valid;
    valid.reserve(text.size());
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid), kReplacement);
    std::u16string out;
    out.reserve(valid.size());
    // The unchecked call relies on replace_invalid having repaired the text.
    utf8::unchecked::utf8to16(valid.begin(), valid.end(), std::back_inserter(out));
    return out;
}

std::string ConvertWideToAnsi(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    auto put = std::back_inserter(out);
    for (std::size_t i = 0; i < text.size(); ++i) {
        utf8::uint32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
                // A high and a low half join into one code point: D83D and DE00 give 10000 + (3D
                // << 10) + 200 = 1F600 in hex. The extra ++i passes over the low half.
                cp = 0x10000 + ((cp - 0xD800) << 10) + (utf8::uint32_t(text[i + 1]) - 0xDC00);
                ++i;
            } else {
                cp = kReplacement;
            }
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            cp = kReplacement;
        }
        put = utf8::unchecked::append(cp, put);
    }
    return out;
}
