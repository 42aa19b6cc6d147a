/*
 * Turns the bytes of tape files into lists of texts and back. A TextCodec is either UTF-8 or a
 * pair of tables filled by asking iconv about each of the 256 byte values. LineSplitter cuts the
 * raw bytes at line ends and only then decodes, one line at a time. The read functions load a file
 * of limited size and pass it through the splitter; writing encodes all entries into one string
 * before the file is touched.
 */
#include "tape/tape_file.h"

#include "posix/file_read.h"
#include "unicode/utf8.h"

#include <cerrno>
#include <cstdint>
#include <iconv.h>
#include <langinfo.h>
#include <sys/stat.h>

namespace tape {

namespace {

using unicode::kByteEscapeBase;

// Makes spellings comparable: "utf-8" and "UTF_8" both become "UTF8". Letters are raised by hand
// because toupper() depends on the locale.
std::string normalisedCodeset(const std::string& name) {
    std::string out;
    for (char c : name) {
        if (c == '-' || c == '_') {
            continue;
        }
        out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return out;
}

bool isUtf8OrAscii(const std::string& codeset) {
    const std::string n = normalisedCodeset(codeset);
    return n == "UTF8" || n == "ANSIX3.41968" || n == "ASCII" || n == "USASCII" || n == "646" ||
           n.empty();
}

// Owns one conversion descriptor. Copying is barred, as two owners would close it twice.
class Iconv {
  public:
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Iconv() {
        if (ok()) {
            iconv_close(cd_);
        }
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    // iconv_open() reports failure as -1 cast to iconv_t, not as a null pointer.
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return cd_; }

  private:
    iconv_t cd_;
};

} // namespace

TextCodec TextCodec::utf8() {
    return TextCodec{};
}

TextCodec TextCodec::system() {
    const char* codeset = nl_langinfo(CODESET);
    if (codeset == nullptr) {
        return utf8();
    }
    // A multibyte codeset such as EUC-JP gives nullopt here and so ends as UTF-8 too.
    return forCodeset(codeset).value_or(utf8());
}

std::optional<TextCodec> TextCodec::forCodeset(const std::string& codeset) {
    if (isUtf8OrAscii(codeset)) {
        return utf8();
    }
    // Naming the byte order keeps iconv from putting a byte order mark before the character, and
    // fixes how the four bytes are joined below.
    Iconv cd("UTF-32LE", codeset.c_str());
    if (!cd.ok()) {
        return std::nullopt;
    }
    TextCodec codec;
    codec.utf8_ = false;
    for (int b = 0; b < 256; ++b) {
        char in = static_cast<char>(b);
        unsigned char out[16] = {};
        char* inPtr = &in;
        char* outPtr = reinterpret_cast<char*>(out);
        std::size_t inLeft = 1;
        std::size_t outLeft = sizeof out;
        // Returns the converter to its initial state, so that one byte's result does not depend on
        // the bytes tried before it.
        iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
        const std::size_t r = iconv(cd.get(), &inPtr, &inLeft, &outPtr, &outLeft);
        const std::size_t produced = sizeof out - outLeft;
        // The escape stands unless iconv yields exactly one character, so a byte without a meaning
        // still decodes to something that encode() can turn back.
        char32_t c = kByteEscapeBase + static_cast<char32_t>(b);
        if (r == static_cast<std::size_t>(-1)) {
            if (errno == EINVAL) {
                return std::nullopt; // a lead byte: not a single-byte codeset
            }
        } else if (produced == 4) {
            // In ISO-8859-15 the byte A4 gives AC 20 00 00, which joins to 20AC, the euro sign.
            c = static_cast<char32_t>(out[0]) | static_cast<char32_t>(out[1]) << 8 |
                static_cast<char32_t>(out[2]) << 16 | static_cast<char32_t>(out[3]) << 24;
        }
        // Two bytes for one character would not come back as they were.
        if (c < kByteEscapeBase || c > kByteEscapeBase + 0xFF) {
            // The first byte that gives a character keeps it; emplace() refuses a later one, which
            // falls back to its own escape.
            if (!codec.toByte_.emplace(c, static_cast<unsigned char>(b)).second) {
                c = kByteEscapeBase + static_cast<char32_t>(b);
            }
        }
        codec.toChar_[static_cast<std::size_t>(b)] = c;
    }
    return codec;
}

Text TextCodec::decode(std::string_view bytes) const {
    if (utf8_) {
        return controls::fromUtf8(bytes);
    }
    Text out;
    out.reserve(bytes.size());
    for (char b : bytes) {
        // The cast matters where char is signed: byte E9 would otherwise be index -23.
        out += toChar_[static_cast<unsigned char>(b)];
    }
    return out;
}

std::string TextCodec::encode(std::u32string_view text) const {
    if (utf8_) {
        return controls::toUtf8(text);
    }
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        // An escape is written back only if the table gave that byte its escape. The escape for 41
        // in a codeset where 41 is "A" fails this test, is not in toByte_ either, and becomes "?".
        if (c >= kByteEscapeBase && c <= kByteEscapeBase + 0xFF &&
            toChar_[c - kByteEscapeBase] == c) {
            out += static_cast<char>(c - kByteEscapeBase);
        } else if (auto it = toByte_.find(c); it != toByte_.end()) {
            out += static_cast<char>(it->second);
        } else {
            out += '?';
        }
    }
    return out;
}

// The codec is kept by reference and must outlive the splitter.
LineSplitter::LineSplitter(const TextCodec& codec, std::size_t maxLines)
    : codec_(codec), maxLines_(maxLines) {}

void LineSplitter::endLine() {
    // The line is decoded whole, so a UTF-8 character whose bytes came in two feeds is not broken.
    lines_.push_back(codec_.decode(current_));
    current_.clear();
    hasCurrent_ = false;
}

bool LineSplitter::feed(std::string_view bytes) {
    while (!bytes.empty()) {
        // The CR has already ended its line, perhaps in an earlier feed: "a\r" and then "\nb" give
        // "a" and a pending "b", with no empty line between.
        if (pendingCr_) {
            pendingCr_ = false;
            if (bytes.front() == '\n') {
                bytes.remove_prefix(1); // the LF of CR LF
                continue;
            }
        }
        if (lines_.size() >= maxLines_) {
            return false;
        }
        const std::size_t end = bytes.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            current_.append(bytes);
            // Marks a line begun but not ended: "a\nb" leaves "b" for finish(), while "a\n" leaves
            // nothing.
            hasCurrent_ = true;
            return true;
        }
        current_.append(bytes.substr(0, end));
        pendingCr_ = bytes[end] == '\r';
        endLine();
        bytes.remove_prefix(end + 1);
    }
    return lines_.size() < maxLines_;
}

std::vector<Text> LineSplitter::finish() {
    if (hasCurrent_ && lines_.size() < maxLines_) {
        endLine();
    }
    // The lines are moved out, so the splitter is spent after this call.
    return std::move(lines_);
}

std::vector<Text> splitTapeLines(std::string_view bytes, const TextCodec& codec,
                                 std::size_t maxLines) {
    LineSplitter splitter(codec, maxLines);
    // The result can be ignored, because finish() keeps to maxLines as well.
    splitter.feed(bytes);
    return splitter.finish();
}

std::string formatTape(std::span<const Text> entries, const TextCodec& codec) {
    std::string out;
    for (const Text& entry : entries) {
        out += codec.encode(entry);
        // An empty entry still gets its line end, so "1" and "" give "1\r\n\r\n" and read back as
        // two entries.
        out += "\r\n";
    }
    return out;
}

std::size_t countTapeLines(std::string_view bytes) {
    std::size_t lines = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // A CR before an LF is passed over and the LF counts for both: "a\r\nb\rc" has two line
        // ends, and the unended "c" makes three lines.
        if (bytes[i] == '\n' ||
            (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) {
            ++lines;
        }
    }
    // Empty input is treated as if it ended in a line end, which gives 0 lines.
    const char last = bytes.empty() ? '\n' : bytes.back();
    return lines + (last != '\n' && last != '\r' ? 1 : 0);
}

TapeFileRead readTape(const std::filesystem::path& path, const TextCodec& codec,
                      std::size_t maxLines) {
    TapeFileRead read;
    const posix::ReadResult file = posix::readRegularFile(path, kMaxTapeBytes);
    using Status = posix::ReadResult::Status;
    switch (file.status) {
    case Status::Read:
        read.lines = splitTapeLines(file.bytes, codec, maxLines);
        // Counted over all the bytes, so a number above lines->size() tells the caller that the
        // file was cut at maxLines.
        read.fileLines = countTapeLines(file.bytes);
        break;
    case Status::Missing:
        read.failure = TapeReadFailure::NoFile;
        read.missing = true;
        break;
    case Status::NotRegular:
        read.failure = TapeReadFailure::NoFile;
        // What is neither folder, pipe nor socket is reported as a device.
        read.kind = file.fileType == S_IFDIR    ? FileKind::Folder
                    : file.fileType == S_IFIFO  ? FileKind::NamedPipe
                    : file.fileType == S_IFSOCK ? FileKind::Socket
                                                : FileKind::Device;
        break;
    case Status::TooLarge:
        read.failure = TapeReadFailure::TooLarge;
        break;
    case Status::Failed:
        read.failure = TapeReadFailure::Unreadable;
        read.reason = file.reason;
        break;
    }
    return read;
}

std::optional<std::vector<Text>> readTapeFile(const std::filesystem::path& path,
                                              const TextCodec& codec, std::size_t maxLines,
                                              TapeReadFailure* failure) {
    const posix::ReadResult file = posix::readRegularFile(path, kMaxTapeBytes);
    if (!file) {
        // Here a missing file and one that is not regular both become NoFile; readTape() tells
        // them apart. On success failure is left as it was.
        if (failure != nullptr) {
            using Status = posix::ReadResult::Status;
            *failure = file.status == Status::TooLarge ? TapeReadFailure::TooLarge
                       : file.status == Status::Failed ? TapeReadFailure::Unreadable
                                                       : TapeReadFailure::NoFile;
        }
        return std::nullopt;
    }
    return splitTapeLines(file.bytes, codec, maxLines);
}

posix::WriteResult writeTapeFile(const std::filesystem::path& path, std::span<const Text> entries,
                                 const TextCodec& codec) {
    return posix::writeFileSafely(path, formatTape(entries, codec));
}

} // namespace tape
