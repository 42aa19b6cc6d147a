// A journal: records appended to one file of a folder, each framed by its
// length and a CRC-32, so that a record cut short by a kill or a power loss
// (and whatever follows it) is left out when the file is read back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace posix {

std::uint32_t crc32(std::string_view bytes);

// Appends payload to out as one record: its length and its CRC-32 (4 bytes
// each, little-endian), then the payload.
void appendRecord(std::string& out, std::string_view payload);

// The payloads of the whole, intact records at the start of bytes; reading
// stops at the first record that is cut short, damaged or longer than
// maxPayload.
std::vector<std::string_view> readRecords(std::string_view bytes, std::size_t maxPayload);

// The bytes of a folder's regular file, opened without following a link and
// without blocking; nullopt when there is none, it is no regular file, it
// is larger than maxBytes or it cannot be read.
std::optional<std::string> readFileAt(int folderFd, const std::string& name, std::size_t maxBytes);

// The journal file name in the folder folderFd (which stays the caller's).
// Nothing is opened until the first replace().
class JournalFile {
  public:
    JournalFile(int folderFd, std::string name);
    ~JournalFile();
    JournalFile(const JournalFile&) = delete;
    JournalFile& operator=(const JournalFile&) = delete;

    // The file becomes bytes, whole or not at all: a temporary file beside
    // it is written, flushed and renamed over it. It then takes appends.
    bool replace(std::string_view bytes);
    // Appends to the file replace() made; false when it is not open or the
    // write failed (the file is then closed and the next replace() mends it).
    bool append(std::string_view bytes);
    // What was appended reaches the disk.
    bool sync();
    // Closes and removes the file.
    void remove();

    bool isOpen() const { return fd >= 0; }
    std::size_t size() const { return bytes; }

  private:
    void close();

    int folder;
    std::string name;
    int fd = -1;
    std::size_t bytes = 0;
};

} // namespace posix
