// The data folder as the window's session holds it: open and checked, or
// missing (it could not be made: made again before each write), or refused
// (it is not the user's own: nothing is read from it or written to it).
#pragma once

#include "posix/data_folder.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace posix {

class SessionFolder {
  public:
    enum class State { Open, Missing, Refused, None };

    // Opens dir, which the caller has made where it could; with
    // checkParents the folders above it are checked too (the default
    // folder's). A folder that is not there is Missing, one that is not the
    // user's own Refused.
    static SessionFolder open(const std::filesystem::path& dir, bool checkParents);
    // A folder that is not used, and why (for the user).
    static SessionFolder refused(const std::filesystem::path& dir, std::string why);
    // No folder at all: nothing is read or written.
    SessionFolder() = default;

    State state() const { return state_; }
    // Whether the files are read and written there.
    bool usable() const { return state_ == State::Open || state_ == State::Missing; }
    const std::filesystem::path& path() const { return dir_; }
    // The handle while the folder is open; null otherwise.
    DataFolder* folder() const { return folder_.get(); }
    // Why the folder was refused, in words: "/x/calc: everybody can write to
    // it (mode 0777)".
    const std::string& refusedBecause() const { return refusedBecause_; }

    ReadResult read(const std::string& name, std::size_t maxBytes) const;
    // Writes through the folder's handle; a folder removed meanwhile, or
    // missing since the start, is made (mode 0700) and checked again first.
    WriteResult write(const std::string& name, std::string_view bytes);

  private:
    // "" when the folder is open afterwards, else why not.
    std::string reopen();

    State state_ = State::None;
    std::filesystem::path dir_;
    bool checkParents_ = false;
    std::unique_ptr<DataFolder> folder_;
    std::string refusedBecause_;
};

} // namespace posix
