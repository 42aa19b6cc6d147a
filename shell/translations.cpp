#include "shell/translations.h"

#include "controls/translate.h"
#include "shell/qt_text.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>

#include <cstdlib>
#include <string_view>

#ifndef TABULON_TRANSLATIONS_FROM_BIN
#error "TABULON_TRANSLATIONS_FROM_BIN: the translations' folder relative to the program's"
#endif

namespace shell {

namespace {

// "de_DE.UTF-8@euro" to "de_DE".
std::string_view localeName(std::string_view value) {
    return value.substr(0, value.find_first_of(".@"));
}

// Adds "de_DE" and "de"; false when the name is the texts' own language.
bool addNames(std::string_view value, std::vector<std::string>& names) {
    const std::string_view name = localeName(value);
    if (name.empty()) {
        return true;
    }
    if (name == "C" || name == "POSIX") {
        return false;
    }
    const std::string_view language = name.substr(0, name.find('_'));
    if (name != language) {
        names.emplace_back(name);
    }
    if (language == "en") {
        return false;
    }
    names.emplace_back(language);
    // The one Portuguese there is serves every Portuguese.
    if (language == "pt") {
        names.emplace_back("pt_BR");
    }
    return true;
}

controls::Text translateForModels(const char* context, const char* text) {
    return modelText(QCoreApplication::translate(context, text));
}

} // namespace

std::vector<std::string> uiLanguages(const std::function<const char*(const char*)>& environment) {
    const auto get = [&](const char* variable) -> std::string_view {
        const char* value = environment ? environment(variable) : std::getenv(variable);
        return value != nullptr ? value : "";
    };
    std::vector<std::string> names;
    std::string_view list = get("LANGUAGE");
    while (!list.empty()) {
        const auto end = list.find(':');
        if (!addNames(list.substr(0, end), names)) {
            return names;
        }
        list.remove_prefix(end == std::string_view::npos ? list.size() : end + 1);
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const std::string_view value = get(variable); !value.empty()) {
            addNames(value, names);
            break;
        }
    }
    return names;
}

QString translationsDir() {
    return QCoreApplication::applicationDirPath() +
           QStringLiteral("/" TABULON_TRANSLATIONS_FROM_BIN);
}

Translations::Translations(const QString& dir, const std::vector<std::string>& languages) {
    for (const std::string& name : languages) {
        const QString language = QString::fromStdString(name);
        const QString file = dir + QStringLiteral("/tabulon_") + language + QStringLiteral(".qm");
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
    if (program_ != nullptr) {
        controls::setTranslator(nullptr);
    }
}

} // namespace shell
