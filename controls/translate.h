// Texts a person reads in the window, in their language. The plain layers
// keep the English text; the window installs a translator at start, and
// the command line, which installs none, stays English.
//
// TABULON_TR(context, text) gives the text translated now, as characters:
// for messages made while the window runs. TABULON_TR_NOOP(context, text)
// only marks a text in a table; whoever shows it translates it with the same
// context. A text with variable parts is one template with %1, %2, ...
// filled by fill(), so that a translation can place them anywhere.
// The update step of the translations reads both markers.
#pragma once

#include "controls/text.h"

#include <initializer_list>
#include <string_view>

#define TABULON_TR(context, text) ::controls::translate(context, text)
#define TABULON_TR_NOOP(context, text) text

namespace controls {

// Context and English text (UTF-8) to the translated text; null: English.
using Translator = Text (*)(const char* context, const char* text);
// Inline: an English window runs no code of its own here.
inline Translator currentTranslator = nullptr;
inline void setTranslator(Translator translator) {
    currentTranslator = translator;
}

inline Text translate(const char* context, const char* text) {
    return currentTranslator != nullptr ? currentTranslator(context, text) : fromUtf8(text);
}

// %1 to %9 replaced by the arguments; "%%" gives "%". A number without an
// argument stays as written.
Text fill(std::u32string_view pattern, std::initializer_list<std::u32string_view> args);

} // namespace controls
