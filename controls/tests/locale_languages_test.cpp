// The languages the locale asks for, best first.
#include "controls/locale_languages.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace controls {
namespace {

// Each row is a made-up environment and the list expected from it. With LANGUAGE "ru:fr" and LANG
// "de_DE.UTF-8" the list runs out without English, so LANG adds de_DE and de; with "en:de" the
// first entry returns at once and neither de nor LANG is read.
TEST(UiLanguages, FollowLanguageThenTheMessagesLocale) {
    struct Row {
        const char* name;
        std::map<std::string, std::string> environment;
        std::vector<std::string> languages;
    } const rows[] = {
        {"nothing set", {}, {}},
        {"lang", {{"LANG", "de_DE.UTF-8"}}, {"de_DE", "de"}},
        {"c locale", {{"LANG", "C.UTF-8"}}, {}},
        {"english", {{"LANG", "en_US.UTF-8"}}, {}},
        {"messages before lang", {{"LC_MESSAGES", "fr_FR"}, {"LANG", "de_DE"}}, {"fr_FR", "fr"}},
        {"lc_all before both",
         {{"LC_ALL", "es_ES@euro"}, {"LC_MESSAGES", "fr_FR"}},
         {"es_ES", "es"}},
        {"language list first",
         {{"LANGUAGE", "ru:fr"}, {"LANG", "de_DE.UTF-8"}},
         {"ru", "fr", "de_DE", "de"}},
        {"language even in the c locale", {{"LANGUAGE", "de"}, {"LANG", "C.UTF-8"}}, {"de"}},
        {"english in the list ends it", {{"LANGUAGE", "en:de"}, {"LANG", "fr_FR"}}, {}},
        {"portuguese", {{"LANGUAGE", "pt_PT"}}, {"pt_PT", "pt", "pt_BR"}},
        {"pseudo", {{"LANGUAGE", "en_XA"}}, {"en_XA"}},
        {"empty entries", {{"LANGUAGE", "::de"}}, {"de"}},
    };
    // uiLanguages takes a plain function pointer, which only a lambda without captures converts
    // to; a static can be used there without capture.
    static const std::map<std::string, std::string>* environment = nullptr;
    for (const Row& row : rows) {
        environment = &row.environment;
        const auto get = [](const char* variable) -> const char* {
            const auto found = environment->find(variable);
            // A variable missing from the row reads as unset, as getenv reports it with null.
            return found == environment->end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(uiLanguages(get), row.languages) << row.name;
    }
}

} // namespace
} // namespace controls
