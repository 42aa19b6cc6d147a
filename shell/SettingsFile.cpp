/*
 * Holds the settings file as a document in memory: the constructor loads it, read and write work
 * on that copy, and save puts it on disk. A load that fails or exceeds the limit records a reason,
 * which blocks later saves.
 */
#include "shell/SettingsFile.h"

#include "posix/file_read.h"

#include <utility>

namespace shell {

namespace {
constexpr const char* kSection = "Interface";
}

SettingsFile::SettingsFile(std::filesystem::path path) : file(std::move(path)) {
    posix::ReadResult r = posix::readRegularFile(file, kMaxBytes);
    // What could not be read is not written over either.
    if (r.status == posix::ReadResult::Status::TooLarge) {
        leftAloneBecause = "larger than 1 MiB, so it was left as it is";
    } else if (r.status == posix::ReadResult::Status::Failed) {
        leftAloneBecause = "could not be read (" + r.reason + "), so it was left as it is";
    }
    if (r) {
        document = ini::Document(std::move(r.bytes));
    }
}

std::string SettingsFile::read(const std::string& key) {
    return document.get(kSection, key).value_or("");
}

bool SettingsFile::write(const std::string& key, const std::string& value) {
    // The value is set even when the file is left alone, so read returns it for the rest of the
    // run; false says that it will not reach the disk.
    document.set(kSection, key, value);
    return leftAloneBecause.empty();
}

posix::WriteResult SettingsFile::save() {
    if (!leftAloneBecause.empty()) {
        return {leftAloneBecause};
    }
    return posix::writeFileSafely(file, document.text());
}

} // namespace shell
