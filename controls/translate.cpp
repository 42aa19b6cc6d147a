/*
 * Fills a template in one pass, so text an argument brings in is not read for placeholders.
 */
#include "controls/translate.h"

namespace controls {

Text fill(std::u32string_view pattern, std::initializer_list<std::u32string_view> args) {
    Text out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char32_t c = pattern[i];
        if (c == U'%' && i + 1 < pattern.size()) {
            const char32_t next = pattern[i + 1];
            if (next == U'%') {
                out += U'%';
                ++i;
                continue;
            }
            // A character below '1' wraps to a huge number, so the range is tested as well; "%3"
            // with two arguments gives 2 and stays as written.
            const auto n = static_cast<std::size_t>(next - U'1');
            if (next >= U'1' && next <= U'9' && n < args.size()) {
                out += args.begin()[n];
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

} // namespace controls
