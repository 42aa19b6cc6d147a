/*
 * Picks one language and routes the program's texts through its translation. The constructor walks
 * the list in order of preference and stops at the first file that exists and loads. Qt then
 * serves the window's texts, while the controls layer reaches the same translators through a plain
 * function pointer.
 */
#include "shell/translations.h"

#include "controls/translate.h"
#include "shell/qt_text.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>

#ifndef TABULON_TRANSLATIONS_FROM_BIN
#error "TABULON_TRANSLATIONS_FROM_BIN: the translations' folder relative to the program's"
#endif

namespace shell {

namespace {

controls::Text translateForModels(const char* context, const char* text) {
    return modelText(QCoreApplication::translate(context, text));
}

} // namespace

QString translationsDir() {
    return QCoreApplication::applicationDirPath() +
           QStringLiteral("/" TABULON_TRANSLATIONS_FROM_BIN);
}

Translations::Translations(const QString& dir, const std::vector<std::string>& languages) {
    for (const std::string& name : languages) {
        const QString language = QString::fromStdString(name);
        const QString file = dir + QStringLiteral("/tabulon_") + language + QStringLiteral(".qm");
        // With "pt_BR" then "de" and only tabulon_de.qm present, the first pass skips and
        // language_ becomes "de"; if none loads, language_ stays empty.
        if (!QFileInfo::exists(file)) {
            continue;
        }
        auto program = std::make_unique<QTranslator>();
        if (!program->load(file)) {
            continue;
        }
        language_ = language;
        program_ = std::move(program);
        QCoreApplication::installTranslator(program_.get());
        auto toolkit = std::make_unique<QTranslator>();
        // Optional: without Qt's own file the program's translation still stands.
        if (toolkit->load(QStringLiteral("qtbase_") + language,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            toolkit_ = std::move(toolkit);
            QCoreApplication::installTranslator(toolkit_.get());
        }
        controls::setTranslator(translateForModels);
        return;
    }
}

Translations::~Translations() {
    // An object that loaded nothing leaves the hook alone. This body runs before the translators
    // are destroyed.
    if (program_ != nullptr) {
        controls::setTranslator(nullptr);
    }
}

} // namespace shell
