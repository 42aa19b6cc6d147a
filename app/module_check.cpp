/*
 * Checks, without loading it, that a file is a complete ELF module carrying the wanted version
 * stamp. moduleProblem goes from the file type to the ELF header, the segment table and the notes,
 * and each step relies on what the earlier ones have established. It returns the first reason for
 * refusal, or an empty text when the module will do.
 */
#include "app/module_check.h"

#include "posix/file_write.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

namespace app {

namespace {

// At most this much of the notes is read.
constexpr std::size_t kMaxNotes = 64 * 1024;

// pread may deliver less than asked, so the loop goes on until size is met; the file's end before
// that is a failure. Each read names its offset, so calls may come in any order.
bool readAt(int fd, void* into, std::size_t size, std::uint64_t offset) {
    auto* out = static_cast<char*>(into);
    while (size > 0) {
        const ssize_t n = ::pread(fd, out, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        out += n;
        size -= static_cast<std::size_t>(n);
        offset += static_cast<std::uint64_t>(n);
    }
    return true;
}

// Note names and descriptors are padded to four bytes: 5 gives 8, 8 stays 8.
std::size_t aligned4(std::size_t n) {
    return (n + 3) & ~std::size_t{3};
}

// Whether the notes hold the stamp note; stamp found there goes to found.
bool hasStamp(const std::vector<char>& notes, std::string_view stamp, std::string& found) {
    const std::string_view name(kStampNoteName);
    std::size_t at = 0;
    while (at + sizeof(ElfW(Nhdr)) <= notes.size()) {
        ElfW(Nhdr) header;
        std::memcpy(&header, notes.data() + at, sizeof header);
        at += sizeof header;
        const std::size_t nameAt = at;
        const std::size_t descAt = nameAt + aligned4(header.n_namesz);
        const std::size_t end = descAt + aligned4(header.n_descsz);
        // Checked before either part is touched. The last descriptor may lack its padding, so only
        // its real length must fit; an end beyond the notes just stops the loop.
        if (header.n_namesz > notes.size() || header.n_descsz > notes.size() ||
            descAt + header.n_descsz > notes.size()) {
            return false;
        }
        const std::string_view noteName(notes.data() + nameAt, header.n_namesz);
        // n_namesz counts the closing zero byte, hence the one extra.
        if (header.n_type == kStampNoteType && noteName.size() == name.size() + 1 &&
            noteName.substr(0, name.size()) == name) {
            found.assign(notes.data() + descAt, header.n_descsz);
            if (found == stamp) {
                return true;
            }
        }
        at = end;
    }
    return false;
}

} // namespace

std::string moduleProblem(const std::string& path, std::string_view stamp) {
    // O_NONBLOCK keeps a named pipe without a writer from holding up the open; the type check
    // below then refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        return posix::reasonOf(errno);
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        return "not a regular file";
    }
    const auto size = static_cast<std::uint64_t>(st.st_size);
    ElfW(Ehdr) header{};
    if (!readAt(fd, &header, sizeof header, 0) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) {
        return "not a program module";
    }
    // The entry size must match because the table is read straight into an array of Phdr, and the
    // count limit keeps that array small.
    const bool native =
        header.e_ident[EI_CLASS] == (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32) &&
        header.e_phentsize == sizeof(ElfW(Phdr)) && header.e_phnum > 0 && header.e_phnum < 256;
    if (!native) {
        return "not a module of this machine";
    }
    std::vector<ElfW(Phdr)> segments(header.e_phnum);
    if (header.e_phoff > size ||
        !readAt(fd, segments.data(), segments.size() * sizeof(ElfW(Phdr)), header.e_phoff)) {
        return "cut short";
    }
    // What the loader maps must be in the file: a page beyond its end
    // faults (SIGBUS) when it is touched.
    for (const ElfW(Phdr) & s : segments) {
        // Subtracting avoids a sum that could wrap: with size 1000 and offset 900, a length of 200
        // exceeds the 100 left.
        if (s.p_offset > size || s.p_filesz > size - s.p_offset) {
            return "cut short";
        }
    }
    if (header.e_shoff != 0 &&
        (header.e_shoff > size ||
         static_cast<std::uint64_t>(header.e_shnum) * header.e_shentsize > size - header.e_shoff)) {
        return "cut short";
    }
    std::string found;
    for (const ElfW(Phdr) & s : segments) {
        // Oversized notes are passed over, not refused, so a stamp in another segment still
        // counts.
        if (s.p_type != PT_NOTE || s.p_filesz > kMaxNotes) {
            continue;
        }
        std::vector<char> notes(s.p_filesz);
        if (readAt(fd, notes.data(), notes.size(), s.p_offset) && hasStamp(notes, stamp, found)) {
            return {};
        }
    }
    // A stamp that differed stays in found across the segments, so the last one seen is named.
    return found.empty() ? "it carries no version" : "it is of version " + found;
}

} // namespace app
