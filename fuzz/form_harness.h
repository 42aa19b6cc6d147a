// What the calculator's fuzz targets share: the calculator with a dialog
// that always chooses the file Open reads and a clipboard that holds what
// was set, and the input read as a sequence of events.
#pragma once

#include "calc/Form1.h"
#include "fuzz/choose_file.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzzing {

class FixedClipboard : public calc::Clipboard {
  public:
    controls::Text text() override { return content; }
    void setText(const controls::Text& text) override { content = text; }
    controls::Text content;
};

// The file Open reads, in a folder of the process's own.
inline const std::filesystem::path& openFile() {
    static const std::filesystem::path file = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tabulon-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        return std::filesystem::path(pattern) / "open.tbn";
    }();
    return file;
}

// The calculator the targets drive: its dialogs choose openFile(), its
// clipboard keeps what was set.
class Calculator {
  public:
    Calculator() : form(seams()) {}
    ChooseFile dialogs;
    FixedClipboard clipboard;
    calc::Form1 form; // after the seams it is given

  private:
    calc::Services seams() {
        dialogs.file = openFile();
        calc::Services services;
        services.dialogs = &dialogs;
        services.clipboard = &clipboard;
        return services;
    }
};

// Reads the input as events; 0 once it is used up.
class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}
    bool more() const { return at < size; }
    std::uint8_t byte() { return at < size ? data[at++] : 0; }
    int number(int below) { return byte() % below; }
    std::string bytes() {
        const std::size_t n = std::min<std::size_t>(byte(), size - at);
        std::string s(reinterpret_cast<const char*>(data + at), n);
        at += n;
        return s;
    }

  private:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
};

} // namespace fuzzing
