// Recorders for the seams the tape commands and picking use.
#pragma once

#include "calc/Form1.h"
#include "tape/clsDialog.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tapecmds_test {

using controls::Text;

// Answers every dialog with the same file, or cancels when it is empty.
class FakeDialogs : public tape::DialogBackend {
  public:
    tape::DialogResult show(const tape::DialogRequest& request) override {
        requests.push_back(request);
        if (choice.empty()) {
            return {};
        }
        const Text path = controls::fromUtf8(choice.string());
        return {1, path + U'\0', controls::fromUtf8(choice.filename().string()) + U'\0', 0};
    }
    std::filesystem::path choice;
    std::vector<tape::DialogRequest> requests;
};

class FakeTopmost : public calc::Topmost {
  public:
    bool ticked() const override { return tick; }
    void setTopmost(bool on) override { calls.push_back(on); }
    bool tick = false;
    std::vector<bool> calls;
};

class FakePrinter : public calc::Printer {
  public:
    void printLines(const std::vector<Text>& lines) override { jobs.push_back(lines); }
    std::vector<std::vector<Text>> jobs;
};

class FakeClipboard : public calc::Clipboard {
  public:
    Text text() override { return content; }
    void setText(const Text& text) override { content = text; }
    Text content;
};

// Notes the current expression at each drag, to show what ran before it.
class FakeDrag : public calc::WindowDrag {
  public:
    void startDrag() override { seen.push_back(watched != nullptr ? *watched : Text()); }
    const Text* watched = nullptr;
    std::vector<Text> seen;
};

class FakeMessages : public calc::Messages {
  public:
    void tell(const Text& message) override { told.push_back(message); }
    std::vector<Text> told;
};

inline calc::Services withDrag(calc::WindowDrag* drag) {
    calc::Services services;
    services.drag = drag;
    return services;
}

inline calc::Services withDataDir(std::filesystem::path dir) {
    calc::Services services;
    services.dataDir = std::move(dir);
    return services;
}

} // namespace tapecmds_test
