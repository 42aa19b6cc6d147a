/*
 * Opens the data folder, records the outcome as a state and passes reads and writes to the
 * folder's handle. A read without a handle gives an empty result, while a write first tries to
 * make the folder and check it again. A refused folder stays refused, since write turns back
 * before it reaches reopen.
 */
#include "posix/session_folder.h"

#include "posix/data_dir.h"

#include <cerrno>

namespace posix {

namespace fs = std::filesystem;

SessionFolder SessionFolder::open(const fs::path& dir, bool checkParents) {
    SessionFolder s;
    s.dir_ = dir;
    s.checkParents_ = checkParents;
    FolderProblem problem;
    s.folder_ = DataFolder::open(dir, checkParents, problem);
    // Missing needs the failure to be at dir itself: the same ENOENT reported for another path
    // gives Refused, and write then does not try to make the folder.
    const bool absent = problem.kind == FolderProblem::Kind::Unopened && problem.where == dir &&
                        (problem.error == ENOENT || problem.error == ENOTDIR);
    s.state_ = s.folder_ ? State::Open : absent ? State::Missing : State::Refused;
    if (s.state_ == State::Refused) {
        s.refusedBecause_ = describe(problem);
    }
    return s;
}

SessionFolder SessionFolder::refused(const fs::path& dir, std::string why) {
    SessionFolder s;
    s.dir_ = dir;
    s.state_ = State::Refused;
    s.refusedBecause_ = std::move(why);
    return s;
}

ReadResult SessionFolder::read(const std::string& name, std::size_t maxBytes) const {
    if (folder_ == nullptr) {
        return {};
    }
    return folder_->read(name, maxBytes);
}

std::string SessionFolder::reopen() {
    if (const std::string failed = makeFolder(dir_); !failed.empty()) {
        return "its folder could not be made: " + failed;
    }
    FolderProblem problem;
    // A failed open leaves folder_ null and state_ as it was, so the next write comes back here
    // and tries again.
    folder_ = DataFolder::open(dir_, checkParents_, problem);
    if (folder_ == nullptr) {
        return "its folder is not yours alone: " + describe(problem);
    }
    state_ = State::Open;
    return {};
}

WriteResult SessionFolder::write(const std::string& name, std::string_view bytes) {
    if (!usable()) {
        return {"no data folder"};
    }
    if (folder_ == nullptr || folder_->removed()) {
        if (std::string failed = reopen(); !failed.empty()) {
            return {std::move(failed)};
        }
    }
    return folder_->write(name, bytes);
}

} // namespace posix
