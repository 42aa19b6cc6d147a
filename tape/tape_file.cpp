#include "tape/tape_file.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <iconv.h>
#include <langinfo.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace tape {

namespace {

constexpr char32_t kEscapeBase = 0xDC00;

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

    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return cd_; }

  private:
    iconv_t cd_;
};

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Follows symbolic links so that saving replaces the file a link points at,
// not the link.
std::filesystem::path resolveLinks(std::filesystem::path path) {
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(path, ec)) {
            return path;
        }
        std::filesystem::path target = std::filesystem::read_symlink(path, ec);
        if (ec) {
            return path;
        }
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

std::string temporaryName(const std::string& base) {
    static std::atomic<std::uint32_t> counter{0};
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // Short enough to stay a valid name beside a target of the longest name.
    return "." + base.substr(0, 120) + ".tmp-" + std::to_string(::getpid()) + "-" +
           std::to_string(counter.fetch_add(1)) + "-" + std::to_string(now.tv_nsec);
}

void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

TextCodec TextCodec::utf8() {
    return TextCodec{};
}

TextCodec TextCodec::system() {
    const char* codeset = nl_langinfo(CODESET);
    if (codeset == nullptr) {
        return utf8();
    }
    return forCodeset(codeset).value_or(utf8());
}

std::optional<TextCodec> TextCodec::forCodeset(const std::string& codeset) {
    if (isUtf8OrAscii(codeset)) {
        return utf8();
    }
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
        iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
        const std::size_t r = iconv(cd.get(), &inPtr, &inLeft, &outPtr, &outLeft);
        const std::size_t produced = sizeof out - outLeft;
        char32_t c = kEscapeBase + static_cast<char32_t>(b);
        if (r == static_cast<std::size_t>(-1)) {
            if (errno == EINVAL) {
                return std::nullopt; // a lead byte: not a single-byte codeset
            }
        } else if (produced == 4) {
            c = static_cast<char32_t>(out[0]) | static_cast<char32_t>(out[1]) << 8 |
                static_cast<char32_t>(out[2]) << 16 | static_cast<char32_t>(out[3]) << 24;
        }
        // Two bytes for one character would not come back as they were.
        if (c < kEscapeBase || c > kEscapeBase + 0xFF) {
            if (!codec.toByte_.emplace(c, static_cast<unsigned char>(b)).second) {
                c = kEscapeBase + static_cast<char32_t>(b);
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
        if (c >= kEscapeBase && c <= kEscapeBase + 0xFF && toChar_[c - kEscapeBase] == c) {
            out += static_cast<char>(c - kEscapeBase);
        } else if (auto it = toByte_.find(c); it != toByte_.end()) {
            out += static_cast<char>(it->second);
        } else {
            out += '?';
        }
    }
    return out;
}

LineSplitter::LineSplitter(const TextCodec& codec, std::size_t maxLines)
    : codec_(codec), maxLines_(maxLines) {}

void LineSplitter::endLine() {
    lines_.push_back(codec_.decode(current_));
    current_.clear();
    hasCurrent_ = false;
}

bool LineSplitter::feed(std::string_view bytes) {
    while (!bytes.empty()) {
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
    return std::move(lines_);
}

std::vector<Text> splitTapeLines(std::string_view bytes, const TextCodec& codec,
                                 std::size_t maxLines) {
    LineSplitter splitter(codec, maxLines);
    splitter.feed(bytes);
    return splitter.finish();
}

std::string formatTape(std::span<const Text> entries, const TextCodec& codec) {
    std::string out;
    for (const Text& entry : entries) {
        out += codec.encode(entry);
        out += "\r\n";
    }
    return out;
}

std::optional<std::vector<Text>> readTapeFile(const std::filesystem::path& path,
                                              const TextCodec& codec, std::size_t maxLines) {
    // Non-blocking, so that a named pipe cannot hold the command; only a
    // regular file is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    LineSplitter splitter(codec, maxLines);
    std::string buffer(64 * 1024, '\0');
    bool wanted = true;
    while (wanted) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        wanted = splitter.feed(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
    }
    ::close(fd);
    return splitter.finish();
}

bool writeTapeFile(const std::filesystem::path& path, std::span<const Text> entries,
                   const TextCodec& codec) {
    const std::filesystem::path target = resolveLinks(path);
    const std::string base = target.filename().string();
    if (base.empty() || base == "." || base == "..") {
        return false;
    }
    const std::filesystem::path folder =
        target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();

    std::filesystem::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = folder / temporaryName(base);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd < 0 && errno != EEXIST) {
            return false;
        }
    }
    if (fd < 0) {
        return false;
    }

    struct stat old {};
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        ::fchmod(fd, old.st_mode & 07777);
    }

    bool ok = writeAll(fd, formatTape(entries, codec));
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(folder);
    return true;
}

} // namespace tape
