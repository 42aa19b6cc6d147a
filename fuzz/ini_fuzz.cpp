// Any bytes as a settings file, then keys written into it: the text comes
// back unchanged when nothing is written, and a write changes exactly the
// one value it names (or adds that one key), every other key as it was.
#include "ini/ini_document.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Entries = std::vector<ini::Document::Entry>;

bool sameName(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

bool names(const ini::Document::Entry& e, const std::string& section, const std::string& key) {
    return sameName(e.section, section) && sameName(e.key, key);
}

// What set stores of a value: up to a line break, blanks trimmed.
std::string stored(std::string value) {
    value.resize(std::min(value.size(), value.find_first_of("\r\n")));
    const auto first = value.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    return value.substr(first, value.find_last_not_of(" \t") - first + 1);
}

// A section or key name as the program writes them: letters and digits.
std::string name(FuzzedDataProvider& data) {
    static const char* const known[] = {"Interface", "INTERFACE", "font",     "top",
                                        "color",     "autosave",  "autostart"};
    if (data.ConsumeBool()) {
        return data.PickValueInArray(known);
    }
    std::string out;
    const auto length = data.ConsumeIntegralInRange<std::size_t>(1, 6);
    for (std::size_t i = 0; i < length; ++i) {
        out += data.PickValueInArray({'a', 'B', 'c', 'x', 'Y', '1', '_'});
    }
    return out;
}

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    const std::string text = data.ConsumeRandomLengthString(4096);
    ini::Document doc(text);
    check(doc.text() == text);
    for (int op = 0; op < 6 && data.remaining_bytes() > 0; ++op) {
        const std::string section = name(data);
        const std::string key = name(data);
        const std::string value = data.ConsumeRandomLengthString(64);
        const Entries before = doc.entries();
        doc.set(section, key, value);
        const Entries after = doc.entries();
        check(doc.get(section, key) == stored(value));
        check(ini::Document(doc.text()).entries() == after);

        const auto changed = std::find_if(before.begin(), before.end(),
                                          [&](const auto& e) { return names(e, section, key); });
        Entries expected = before;
        if (changed != before.end()) {
            expected[static_cast<std::size_t>(changed - before.begin())].value = stored(value);
            check(after == expected);
        } else {
            check(after.size() == before.size() + 1);
            bool found = false;
            for (std::size_t i = 0; i < after.size() && !found; ++i) {
                Entries without = after;
                without.erase(without.begin() + static_cast<std::ptrdiff_t>(i));
                found = names(after[i], section, key) && after[i].value == stored(value) &&
                        without == before;
            }
            check(found);
        }
    }
    return 0;
}
