// An INI file's text as the user wrote it: values are looked up and
// changed one key at a time, and every other byte (comments, blank lines,
// other sections and keys, their order and spelling) stays where it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ini {

// A line "[name]" opens a section; "key = value" inside one is a key (the
// value runs to the end of the line, commas and semicolons included, blanks
// at both ends trimmed); blank lines, lines starting with ";" or "#" and
// anything else are kept as they are and mean nothing. Section and key
// names match without regard to ASCII case; the first key of that name in
// any section of that name counts.
class Document {
  public:
    Document() = default;
    explicit Document(std::string text) : text_(std::move(text)) {}

    std::optional<std::string> get(std::string_view section, std::string_view key) const;

    // Replaces the key's value in place; a missing key is added after the
    // last key of the section's first block, a missing section at the end
    // of the file. Line ends follow the file's own (CR LF or LF). A line
    // break ends the value: what follows it is dropped.
    void set(std::string_view section, std::string_view key, std::string_view value);

    struct Entry {
        std::string section;
        std::string key;
        std::string value;
        bool operator==(const Entry&) const = default;
    };
    // Every key line in file order, as get reads it.
    std::vector<Entry> entries() const;

    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

} // namespace ini
