#include "ini/ini_document.h"

#include <algorithm>

namespace ini {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && isBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower(x) == lower(y); });
}

// One line of the text: where it is, and what it means.
struct Line {
    enum class Kind { Other, Section, Key };
    Kind kind = Kind::Other;
    std::size_t begin = 0;      // first byte
    std::size_t end = 0;        // end of the content, before CR LF or LF
    std::size_t next = 0;       // first byte of the next line
    std::string_view name;      // section or key name, trimmed
    std::size_t valueBegin = 0; // the trimmed value's place (Key)
    std::size_t valueEnd = 0;
};

Line readLine(std::string_view text, std::size_t begin) {
    Line line;
    line.begin = begin;
    const std::size_t newline = text.find('\n', begin);
    line.next = newline == std::string_view::npos ? text.size() : newline + 1;
    line.end = newline == std::string_view::npos ? text.size() : newline;
    if (line.end > begin && text[line.end - 1] == '\r') {
        --line.end;
    }
    // A UTF-8 byte order mark, as some editors write, is not part of the
    // first line; it stays in the text.
    const std::size_t start = begin == 0 && text.starts_with("\xEF\xBB\xBF") ? 3 : begin;
    const std::string_view content = text.substr(start, line.end - std::min(start, line.end));
    const std::string_view body = trim(content);
    if (body.empty() || body.front() == ';' || body.front() == '#') {
        return line;
    }
    if (body.front() == '[') {
        const std::size_t close = body.rfind(']');
        if (close != std::string_view::npos) {
            line.kind = Line::Kind::Section;
            line.name = trim(body.substr(1, close - 1));
        }
        return line;
    }
    const std::size_t equals = content.find('=');
    if (equals == std::string_view::npos || trim(content.substr(0, equals)).empty()) {
        return line;
    }
    line.kind = Line::Kind::Key;
    line.name = trim(content.substr(0, equals));
    std::size_t v = start + equals + 1;
    std::size_t e = line.end;
    while (v < e && isBlank(text[v])) {
        ++v;
    }
    while (e > v && isBlank(text[e - 1])) {
        --e;
    }
    line.valueBegin = v;
    line.valueEnd = e;
    return line;
}

// Calls visit(line, inSection) for each line, inSection telling whether the
// line lies in a section of that name; stops when visit gives true.
template <typename Visit>
void eachLine(std::string_view text, std::string_view section, Visit visit) {
    bool inSection = false;
    for (std::size_t at = 0; at < text.size();) {
        const Line line = readLine(text, at);
        if (line.kind == Line::Kind::Section) {
            inSection = sameName(line.name, section);
        }
        if (visit(line, inSection)) {
            return;
        }
        at = line.next;
    }
}

std::optional<Line> findKey(std::string_view text, std::string_view section, std::string_view key) {
    std::optional<Line> found;
    eachLine(text, section, [&](const Line& line, bool inSection) {
        if (inSection && line.kind == Line::Kind::Key && sameName(line.name, key)) {
            found = line;
        }
        return found.has_value();
    });
    return found;
}

std::string_view lineEnd(std::string_view text) {
    const std::size_t newline = text.find('\n');
    return newline != std::string_view::npos && newline > 0 && text[newline - 1] == '\r' ? "\r\n"
                                                                                         : "\n";
}

// A CR at the very end becomes CR LF: a CR before the added line end would
// join the line's value.
void endLastLine(std::string& text, std::string_view eol) {
    if (text.back() == '\r') {
        text += '\n';
    } else if (text.back() != '\n') {
        text += eol;
    }
}

// For a text that ends with a line end.
bool endsWithBlankLine(std::string_view text) {
    const std::size_t previous = text.size() >= 2 ? text.rfind('\n', text.size() - 2) : text.npos;
    const std::size_t start = previous == text.npos ? 0 : previous + 1;
    return trim(text.substr(start, text.size() - start)).find_first_not_of("\r\n") ==
           std::string_view::npos;
}

} // namespace

std::optional<std::string> Document::get(std::string_view section, std::string_view key) const {
    const auto line = findKey(text_, section, key);
    if (!line) {
        return std::nullopt;
    }
    return text_.substr(line->valueBegin, line->valueEnd - line->valueBegin);
}

void Document::set(std::string_view section, std::string_view key, std::string_view value) {
    value = trim(value.substr(0, value.find_first_of("\r\n")));
    if (const auto line = findKey(text_, section, key)) {
        text_.replace(line->valueBegin, line->valueEnd - line->valueBegin, value);
        return;
    }
    const std::string eol(lineEnd(text_));
    const std::string keyLine = std::string(key) + "=" + std::string(value);
    // After the last key of the section's first block, else after its header.
    std::optional<Line> after;
    bool blockSeen = false;
    eachLine(text_, section, [&](const Line& line, bool inSection) {
        if (!inSection) {
            return blockSeen; // the first block has ended
        }
        blockSeen = true;
        if (line.kind != Line::Kind::Other) {
            after = line;
        }
        return false;
    });
    if (after) {
        if (after->next == text_.size() && text_.back() != '\n') {
            endLastLine(text_, eol);
            text_ += keyLine;
        } else {
            text_.insert(after->next, keyLine + eol);
        }
        return;
    }
    if (!text_.empty()) {
        endLastLine(text_, eol);
        if (!endsWithBlankLine(text_)) {
            text_ += eol; // a blank line before the new section
        }
    }
    text_.append("[").append(section).append("]").append(eol).append(keyLine).append(eol);
}

std::vector<Document::Entry> Document::entries() const {
    std::vector<Entry> out;
    std::string_view current;
    bool inAny = false;
    for (std::size_t at = 0; at < text_.size();) {
        const Line line = readLine(text_, at);
        if (line.kind == Line::Kind::Section) {
            current = line.name;
            inAny = true;
        } else if (line.kind == Line::Kind::Key && inAny) {
            out.push_back({std::string(current), std::string(line.name),
                           text_.substr(line.valueBegin, line.valueEnd - line.valueBegin)});
        }
        at = line.next;
    }
    return out;
}

} // namespace ini
