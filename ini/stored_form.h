// How a settings file is stored, beside what Document reads: in UTF-16
// with a byte order mark, or with lines that end in a lone CR, as some
// editors write it. The text is read in UTF-8 with LF (or CR LF) line ends
// and written back in the form it came in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ini {

struct StoredForm {
    enum class Encoding { Utf8, Utf16Le, Utf16Be };
    Encoding encoding = Encoding::Utf8; // UTF-16 only with its byte order mark
    bool crOnly = false;                // every line ends in a lone CR
};

// The text for Document and the form it was stored in; nullopt for UTF-16
// that does not decode (an odd length, a surrogate without its pair).
std::optional<std::string> fromStored(std::string_view bytes, StoredForm& form);

// The text back in that form: the same byte order mark and line ends.
std::string toStored(std::string_view text, const StoredForm& form);

} // namespace ini
