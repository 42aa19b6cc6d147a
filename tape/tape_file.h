// Tape files: one entry a line, every line ending in CR LF, the texts in the
// system's 8-bit encoding. Reading and writing, without the dialogs.
#pragma once

#include "controls/text.h"
#include "posix/file_write.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tape {

using controls::Text;

// Lines 1 to 999 of a file go to entries 2 to 1000.
inline constexpr std::size_t kMaxOpenLines = 999;

// Characters to bytes and back in one codeset. UTF-8 (and the C locale's
// ASCII) go through controls::fromUtf8/toUtf8; a single-byte codeset uses a
// table made with iconv. Either way every byte sequence decodes, and decoding
// then encoding gives the same bytes: a byte with no character becomes
// unicode::kByteEscapeBase + byte, as fromUtf8 does.
class TextCodec {
  public:
    static TextCodec utf8();
    // The codeset of the current LC_CTYPE locale.
    static TextCodec system();
    // nullopt when the codeset is unknown to iconv or not single-byte, UTF-8
    // and ASCII aside.
    static std::optional<TextCodec> forCodeset(const std::string& codeset);

    Text decode(std::string_view bytes) const;
    // A character the codeset lacks is written as "?".
    std::string encode(std::u32string_view text) const;

    bool isUtf8() const { return utf8_; }

  private:
    TextCodec() = default;

    bool utf8_ = true;
    std::array<char32_t, 256> toChar_{};
    std::unordered_map<char32_t, unsigned char> toByte_;
};

// Splits bytes fed in pieces into lines. CR LF, a lone LF and a lone CR each
// end a line; bytes after the last line end make one more line. NUL bytes
// and invalid bytes are ordinary content.
class LineSplitter {
  public:
    LineSplitter(const TextCodec& codec, std::size_t maxLines);

    // False once maxLines lines are complete: the rest is not wanted.
    bool feed(std::string_view bytes);
    // The lines, the unterminated last one included.
    std::vector<Text> finish();

  private:
    void endLine();

    const TextCodec& codec_;
    std::size_t maxLines_;
    std::vector<Text> lines_;
    std::string current_;
    bool pendingCr_ = false;
    bool hasCurrent_ = false;
};

std::vector<Text> splitTapeLines(std::string_view bytes, const TextCodec& codec,
                                 std::size_t maxLines = kMaxOpenLines);

// The file's bytes: each entry encoded and followed by CR LF.
std::string formatTape(std::span<const Text> entries, const TextCodec& codec);

// A file larger than this is no tape: Open refuses it before reading.
inline constexpr std::size_t kMaxTapeBytes = 16 * 1024 * 1024;

enum class TapeReadFailure {
    None,
    NoFile,     // nothing there, or no regular file (a folder, a named pipe, a device)
    TooLarge,   // larger than kMaxTapeBytes
    Unreadable, // an error while reading
};

// What a file is when it is no regular file.
enum class FileKind { Regular, Folder, NamedPipe, Socket, Device };

// A tape file read for Open, with what the user is told when it was not
// taken whole.
struct TapeFileRead {
    std::optional<std::vector<Text>> lines; // the first maxLines lines; nullopt: not read
    TapeReadFailure failure = TapeReadFailure::None;
    FileKind kind = FileKind::Regular; // for NoFile: what is there instead, when anything is
    bool missing = false;              // for NoFile: nothing is there
    std::string reason;                // for Unreadable: the system's words
    std::size_t fileLines = 0;         // every line of the file, those beyond maxLines too
};

TapeFileRead readTape(const std::filesystem::path& path, const TextCodec& codec,
                      std::size_t maxLines = kMaxOpenLines);

// The lines splitTapeLines would find without a limit.
std::size_t countTapeLines(std::string_view bytes);

// The first maxLines lines of a regular file (a symbolic link to one
// counts), opened without blocking. nullopt when that fails; failure, when
// given, then says why.
std::optional<std::vector<Text>> readTapeFile(const std::filesystem::path& path,
                                              const TextCodec& codec,
                                              std::size_t maxLines = kMaxOpenLines,
                                              TapeReadFailure* failure = nullptr);

// Writes the entries as a tape file at path by posix::writeFileSafely: a
// regular file is replaced whole or not at all, a character device is
// written into, and nothing else is written.
posix::WriteResult writeTapeFile(const std::filesystem::path& path, std::span<const Text> entries,
                                 const TextCodec& codec);

} // namespace tape
