// clsDialog: the Open and Save file dialogs as an object with properties.
// The window shows the dialogs through a DialogBackend.
#pragma once

#include "controls/text.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace tape {

using controls::Text;

// Extended error codes that clsDialog sets on its own.
inline constexpr std::int32_t CDERR_DIALOGFAILURE = 0xFFFF;  // no dialog could be shown
inline constexpr std::int32_t FNERR_BUFFERTOOSMALL = 0x3003; // the name did not fit the buffer

struct DialogFilter {
    Text description;
    Text pattern; // one or more patterns separated by ";", e.g. "*.tbn"
    bool operator==(const DialogFilter&) const = default;
};

// What the dialog record carries. File names and folders are texts whose
// UTF-8 form (controls::toUtf8) is the path's bytes.
struct DialogRequest {
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    std::int32_t owner = 0; // the owning window, 0 for none
    // The filter list; nullopt when Filter was never set.
    std::optional<std::vector<DialogFilter>> filters;
    std::int16_t filterIndex = 0; // 0 and 1 both select the first filter
    // The file name and title buffers: maxFile characters each, the last one
    // a NUL, the texts padded with spaces before it.
    Text fileBuffer;
    Text fileTitleBuffer;
    std::int32_t maxFile = 255;
    // nullopt: never set. An empty title means the system's title, an empty
    // extension adds none.
    std::optional<Text> initialDir;
    std::optional<Text> title;
    std::optional<Text> defaultExt;
    std::int32_t flags = 0; // option flags, passed through unchanged
};

struct DialogResult {
    std::int32_t apiReturn = 0; // non-zero when the user chose a file
    // The chosen full path and its name without the folder, each ended by a
    // NUL (a text without a NUL counts whole).
    Text fileBuffer;
    Text fileTitleBuffer;
    std::int32_t extendedError = 0; // when apiReturn is 0; 0 for a plain cancel
};

class DialogBackend {
  public:
    virtual ~DialogBackend() = default;
    // Shows the dialog and returns once it is closed.
    virtual DialogResult show(const DialogRequest& request) = 0;
};

// A text property that knows whether it was ever set.
class TextProperty {
  public:
    TextProperty& operator=(Text text) {
        value_ = std::move(text);
        set_ = true;
        return *this;
    }
    const Text& value() const { return value_; }
    operator const Text&() const { return value_; }
    bool isSet() const { return set_; }
    std::optional<Text> asOptional() const {
        return set_ ? std::optional<Text>(value_) : std::nullopt;
    }
    friend bool operator==(const TextProperty& p, std::u32string_view text) {
        return p.value_ == text;
    }

  private:
    Text value_;
    bool set_ = false;
};

class clsDialog {
  public:
    explicit clsDialog(DialogBackend* backend = nullptr) : backend_(backend) {}

    TextProperty Filter; // descriptions and patterns alternate, separated by "|"
    std::int16_t FilterIndex = 0;
    TextProperty FileName; // after a completed dialog: the full path chosen
    TextProperty DialogTitle;
    TextProperty FileTitle; // after a completed dialog: the name without its folder
    TextProperty DefaultExt;
    std::int32_t Flags = 0;
    TextProperty InitDir;
    std::int32_t MaxFileSize = 0; // buffer length; 0 or less means 255
    std::int32_t hdc = 0;         // despite its name, the owning window
    std::int16_t CancelError = 0; // stored only

    std::int16_t Action() const { return 0; }
    std::int32_t APIReturn() const { return apiReturn_; }
    std::int32_t ExtendedError() const { return extendedError_; }

    void ShowOpen();
    void ShowSave();

    // The record the next Show would hand to the backend.
    DialogRequest request(DialogRequest::Kind kind) const;

  private:
    void show(DialogRequest::Kind kind);

    DialogBackend* backend_;
    std::int32_t apiReturn_ = 0;
    std::int32_t extendedError_ = 0;
};

// Filter's list as the dialog reads it: "|" (and NUL) separate the texts,
// which pair up as description and pattern; an empty text ends the list and
// a description without a pattern is dropped.
std::vector<DialogFilter> parseFilter(std::u32string_view filter);

// The buffer of a text: padded with spaces to length - 1, cut there, and
// ended by a NUL.
Text dialogBuffer(std::u32string_view text, std::int32_t length);

// The path a dialog's file name stands for.
std::filesystem::path pathOf(std::u32string_view fileName);

} // namespace tape
