/*
 * Frames payloads into checksummed records, reads them back, and keeps one journal file in a
 * folder handle it borrows. A caller builds records with appendRecord and passes the bytes to
 * JournalFile, which stores them as given; on a later start readFileAt loads the file and
 * readRecords splits it. replace() must succeed before append() or sync() can, since it alone
 * opens the descriptor they share. A failed append closes that descriptor, so appends are refused
 * until the next replace().
 */
#include "posix/journal_file.h"

#include "posix/file_write.h"
#include "posix/write_all.h"

#include <array>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace posix {

namespace {

constexpr std::size_t kHeaderBytes = 8;

constexpr std::array<std::uint32_t, 256> crcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            // Reflected CRC-32, low bit first: n = 128 shifts down to 1 in seven rounds, and the
            // eighth makes it 0xEDB88320.
            c = (c & 1) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = crcTable();

void putU32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

std::uint32_t getU32(std::string_view bytes) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        // The cast keeps a byte above 0x7F from sign-extending over the higher bytes. The caller
        // must supply at least 4 bytes.
        value = (value << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    }
    return value;
}

} // namespace

std::uint32_t crc32(std::string_view bytes) {
    std::uint32_t c = 0xFFFFFFFFU;
    for (const char b : bytes) {
        c = kCrcTable[(c ^ static_cast<unsigned char>(b)) & 0xFF] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFU;
}

void appendRecord(std::string& out, std::string_view payload) {
    putU32(out, static_cast<std::uint32_t>(payload.size()));
    putU32(out, crc32(payload));
    out += payload;
}

std::vector<std::string_view> readRecords(std::string_view bytes, std::size_t maxPayload) {
    // The views point into the caller's buffer, which must outlive them.
    std::vector<std::string_view> records;
    while (bytes.size() >= kHeaderBytes) {
        const std::size_t length = getU32(bytes);
        // The loop condition keeps the subtraction from wrapping. With 20 bytes left, a length of
        // 13 exceeds the 12 after the header and ends the reading.
        if (length > maxPayload || length > bytes.size() - kHeaderBytes) {
            break;
        }
        const std::string_view payload = bytes.substr(kHeaderBytes, length);
        if (crc32(payload) != getU32(bytes.substr(4))) {
            break;
        }
        records.push_back(payload);
        bytes.remove_prefix(kHeaderBytes + length);
    }
    return records;
}

std::optional<std::string> readFileAt(int folderFd, const std::string& name, std::size_t maxBytes) {
    // O_NONBLOCK keeps a named pipe from stalling the open; fstat then turns it away.
    const int fd =
        ::openat(folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return std::nullopt;
    }
    std::optional<std::string> content;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<std::size_t>(st.st_size) <= maxBytes) {
        std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
        std::size_t got = 0;
        for (;;) {
            if (got == bytes.size()) {
                // A read into no space returns 0 just as the end of file does, so there must be
                // room left, even for an empty file.
                bytes.resize(bytes.size() + 4096); // it may have grown
            }
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                if (n == 0 && got <= maxBytes) {
                    bytes.resize(got);
                    content = std::move(bytes);
                }
                break;
            }
            got += static_cast<std::size_t>(n);
        }
    }
    ::close(fd);
    return content;
}

JournalFile::JournalFile(int folderFd, std::string fileName)
    : folder(folderFd), name(std::move(fileName)) {}

JournalFile::~JournalFile() {
    close();
}

void JournalFile::close() {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
    bytes = 0;
}

bool JournalFile::replace(std::string_view content) {
    // From here a failure leaves the journal closed, with the earlier file still under its name.
    close();
    std::string temporary;
    int t = -1;
    // O_EXCL refuses a name already in use, so another is tried; any other error ends it.
    for (int attempt = 0; attempt < 100 && t < 0; ++attempt) {
        temporary = temporaryName(name);
        t = ::openat(folder, temporary.c_str(),
                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
        if (t < 0 && errno != EEXIST) {
            return false;
        }
    }
    if (t < 0) {
        return false;
    }
    // Flushed before the rename, so that after a power loss the name does not lead to unwritten
    // content.
    if (!writeAll(t, content) || ::fdatasync(t) != 0 ||
        ::renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) {
        ::close(t);
        ::unlinkat(folder, temporary.c_str(), 0);
        return false;
    }
    ::fsync(folder); // the rename itself
    // The descriptor follows the renamed file and stands at its end, so appends continue there
    // without reopening.
    fd = t;
    bytes = content.size();
    return true;
}

bool JournalFile::append(std::string_view content) {
    if (fd < 0) {
        return false;
    }
    if (!writeAll(fd, content)) {
        close(); // a record cut short would hide every later one
        return false;
    }
    bytes += content.size();
    return true;
}

bool JournalFile::sync() {
    return fd >= 0 && ::fdatasync(fd) == 0;
}

void JournalFile::remove() {
    close();
    if (::unlinkat(folder, name.c_str(), 0) == 0) {
        ::fsync(folder);
    }
}

} // namespace posix
