// option.ini: read once at start and held in memory while the program runs;
// the five keys are set there and the file is written once, at the end, by
// the same safe write as the tape. Plain C++, so that a session that ends
// without the window (a lost display) can still save it.
#pragma once

#include "calc/seams.h"
#include "ini/ini_document.h"
#include "ini/stored_form.h"
#include "posix/file_write.h"
#include "posix/session_folder.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace shell {

class SettingsFile : public calc::SettingsStore {
  public:
    // A larger file, or one that cannot be read, is read as empty and left
    // as it is.
    static constexpr std::size_t kMaxBytes = 1024 * 1024;

    // Reads option.ini of the folder, without blocking: anything but a
    // regular file (a named pipe, a device, a folder) reads as empty. The
    // folder must outlive this object.
    explicit SettingsFile(posix::SessionFolder& folder);
    // The same for the file at a path (its folder opened for it).
    explicit SettingsFile(const std::filesystem::path& file);

    // The key of the section "Interface"; "" when missing.
    std::string read(const std::string& key) override;
    // Sets the key in memory; the user's other lines stay as they are.
    bool write(const std::string& key, const std::string& value) override;

    // Writes what is held to the file.
    posix::WriteResult save();

    const std::filesystem::path& path() const { return file; }

  private:
    void readFile();

    std::unique_ptr<posix::SessionFolder> ownFolder; // for the path's form
    posix::SessionFolder* folder;
    std::filesystem::path file;
    ini::Document document;
    ini::StoredForm form; // written back as it was read: UTF-16, lone CR line ends
    // Why a file too large or unreadable is not written either; "" otherwise.
    std::string leftAloneBecause;
};

} // namespace shell
