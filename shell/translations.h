// The window's language: chosen from the desktop's locale, with the
// program's translation and the toolkit's own (the standard buttons, the
// file dialog) loaded for it. The languages: controls/locale_languages.h.
#pragma once

#include <QString>
#include <QTranslator>

#include <memory>
#include <string>
#include <vector>

namespace shell {

// The folder of the program's translations, beside the program: the same
// path from bin/ in the build tree and where it is installed.
QString translationsDir();

class Translations {
  public:
    // Loads the first of the languages with a translation in dir and
    // installs it for the window and for the plain layers' texts.
    Translations(const QString& dir, const std::vector<std::string>& languages);
    ~Translations();
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    // The language loaded ("de", "pt_BR", ...); empty: English.
    const QString& language() const { return language_; }

  private:
    QString language_;
    std::unique_ptr<QTranslator> program_;
    std::unique_ptr<QTranslator> toolkit_;
};

} // namespace shell
