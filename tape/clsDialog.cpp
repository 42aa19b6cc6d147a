/*
 * Runs a file dialog through the backend and turns its answer into properties. show packs the
 * current properties into a record with request, passes it on and checks what comes back. FileName
 * and FileTitle change only when a choice passes these checks; otherwise APIReturn stays 0 and
 * ExtendedError tells a failure from a plain cancel.
 */
#include "tape/clsDialog.h"

namespace tape {

namespace {

constexpr std::int32_t kDefaultBufferLength = 255;

// The text up to its first NUL, or the whole text.
Text upToNul(const Text& buffer) {
    const auto end = buffer.find(U'\0');
    return end == Text::npos ? buffer : buffer.substr(0, end);
}

} // namespace

// "A|*.a|B" splits into three texts and gives one filter, A with *.a; B has no partner and is
// dropped. A leading "|" gives an empty list.
std::vector<DialogFilter> parseFilter(std::u32string_view filter) {
    std::vector<Text> parts;
    Text part;
    for (char32_t c : filter) {
        if (c == U'|' || c == U'\0') {
            if (part.empty()) {
                break; // two NULs in a row end the list
            }
            parts.push_back(std::move(part));
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) {
        parts.push_back(std::move(part));
    }
    std::vector<DialogFilter> filters;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        filters.push_back({parts[i], parts[i + 1]});
    }
    return filters;
}

// For length 5, "ab" becomes "ab", two spaces and a NUL, and "abcdef" becomes "abcd" and a NUL. A
// length of 0 or less still gives the NUL alone.
Text dialogBuffer(std::u32string_view text, std::int32_t length) {
    const auto usable = static_cast<std::size_t>(length > 0 ? length - 1 : 0);
    Text buffer(text.substr(0, usable));
    buffer.resize(usable, U' ');
    buffer += U'\0';
    return buffer;
}

std::filesystem::path pathOf(std::u32string_view fileName) {
    return std::filesystem::path(controls::toUtf8(fileName));
}

DialogRequest clsDialog::request(DialogRequest::Kind kind) const {
    DialogRequest r;
    r.kind = kind;
    r.owner = hdc;
    if (Filter.isSet()) {
        r.filters = parseFilter(Filter.value());
    }
    r.filterIndex = FilterIndex;
    // Both buffers below are cut to this length, so it is settled first.
    r.maxFile = MaxFileSize > 0 ? MaxFileSize : kDefaultBufferLength;
    r.fileBuffer = dialogBuffer(FileName.value(), r.maxFile);
    r.fileTitleBuffer = dialogBuffer(FileTitle.value(), r.maxFile);
    r.initialDir = InitDir.asOptional();
    r.title = DialogTitle.asOptional();
    r.flags = Flags;
    r.defaultExt = DefaultExt.asOptional();
    return r;
}

void clsDialog::ShowOpen() {
    show(DialogRequest::Kind::Open);
}

void clsDialog::ShowSave() {
    show(DialogRequest::Kind::Save);
}

void clsDialog::show(DialogRequest::Kind kind) {
    // Both codes are cleared first, so no early return leaves the last call's result standing.
    apiReturn_ = 0;
    extendedError_ = 0;
    if (backend_ == nullptr) {
        extendedError_ = CDERR_DIALOGFAILURE;
        return;
    }
    DialogResult result;
    const DialogRequest record = request(kind);
    try {
        result = backend_->show(record);
    } catch (...) {
        // A failing dialog ends the call quietly, like a cancel.
        extendedError_ = CDERR_DIALOGFAILURE;
        return;
    }
    if (result.apiReturn == 0) {
        extendedError_ = result.extendedError;
        return;
    }
    Text name = upToNul(result.fileBuffer);
    Text title = upToNul(result.fileTitleBuffer);
    // A name cut to the buffer would name another file: refuse it as the
    // system dialog does.
    const auto usable = static_cast<std::size_t>(record.maxFile - 1);
    // With maxFile 255, 254 characters pass and 255 are refused. request keeps maxFile at 1 or
    // more, so usable can't wrap.
    if (name.size() > usable || title.size() > usable) {
        extendedError_ = FNERR_BUFFERTOOSMALL;
        return;
    }
    apiReturn_ = result.apiReturn;
    FileName = std::move(name);
    FileTitle = std::move(title);
}

} // namespace tape
