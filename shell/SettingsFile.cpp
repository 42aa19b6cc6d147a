/*
 * Loads the ini file into a document on construction, then answers reads and takes writes in
 * memory. Only save() touches the disk again. A file that is too large, unreadable or undecodable
 * sets leftAloneBecause, and from then on save() returns that reason instead of writing.
 */
#include "shell/SettingsFile.h"

#include "posix/file_read.h"

#include <utility>

namespace shell {

namespace {
constexpr const char* kSection = "Interface";
constexpr const char* kFileName = "option.ini";
} // namespace

SettingsFile::SettingsFile(posix::SessionFolder& in) : folder(&in), file(in.path() / kFileName) {
    readFile();
}

// Members initialise in the header's declaration order, so ownFolder must stay declared before
// folder, which takes its pointer from it.
SettingsFile::SettingsFile(const std::filesystem::path& path)
    : ownFolder(std::make_unique<posix::SessionFolder>(
          posix::SessionFolder::open(path.parent_path(), false))),
      folder(ownFolder.get()), file(path) {
    readFile();
}

void SettingsFile::readFile() {
    posix::ReadResult r = folder->read(file.filename().string(), kMaxBytes);
    // What could not be read is not written over either.
    if (r.status == posix::ReadResult::Status::TooLarge) {
        leftAloneBecause = "larger than 1 MiB, so it was left as it is";
    } else if (r.status == posix::ReadResult::Status::Failed) {
        leftAloneBecause = "could not be read (" + r.reason + "), so it was left as it is";
    }
    if (!r) {
        return;
    }
    if (auto text = ini::fromStored(r.bytes, form)) {
        document = ini::Document(std::move(*text));
    } else {
        leftAloneBecause = "in UTF-16 that does not decode, so it was left as it is";
    }
}

std::string SettingsFile::read(const std::string& key) {
    return document.get(kSection, key).value_or("");
}

bool SettingsFile::write(const std::string& key, const std::string& value) {
    document.set(kSection, key, value);
    // False means save() will refuse; the value is still held, so a later read of the key returns
    // it.
    return leftAloneBecause.empty();
}

posix::WriteResult SettingsFile::save() {
    if (!leftAloneBecause.empty()) {
        return {leftAloneBecause};
    }
    return folder->write(file.filename().string(), ini::toStored(document.text(), form));
}

} // namespace shell
