// The window's language: which translation the locale chooses, and, in the
// pseudo-language (every text longer, in brackets), every text the window
// shows translated and whole.
#include "shell/tests/window_fixture.h"

#include "controls/translate.h"
#include "shell/translations.h"

#include "shell/appearance/help_text.h"
#include "tape/intro.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

#include <algorithm>
#include <set>
#include <tuple>

namespace shell::testing {
namespace {

const QString kBuildTranslations = QStringLiteral(TABULON_BUILD_TRANSLATIONS);

TEST(Translations, LoadTheFirstLanguageThatHasAFile) {
    {
        const Translations none(kBuildTranslations, {"xx", "en_XA"});
        EXPECT_EQ(none.language(), "en_XA");
        EXPECT_TRUE(QCoreApplication::translate("Menus", "&Option").startsWith("[")) << "pseudo";
        EXPECT_EQ(TABULON_TR("Keys", "point").front(), U'[') << "the plain layers' texts too";
    }
    EXPECT_EQ(QCoreApplication::translate("Menus", "&Option"), "&Option") << "removed again";
    EXPECT_EQ(TABULON_TR("Keys", "point"), U"point");
    const Translations english(kBuildTranslations, {});
    EXPECT_TRUE(english.language().isEmpty());
}

// The window in a language: made after the translation is installed, as
// the program makes it.
class LanguageWindowTest : public WindowFixture, public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        translations = std::make_unique<Translations>(kBuildTranslations,
                                                      std::vector<std::string>{GetParam()});
        ASSERT_EQ(translations->language(), GetParam());
        start();
    }
    void TearDown() override {
        window.reset();
        form.reset();
        translations.reset();
    }

    // Every menu of the bar and their submenus.
    std::vector<QMenu*> menus() {
        std::vector<QMenu*> all;
        std::vector<QMenu*> open;
        for (QAction* top : find<QMenuBar>({})->actions()) {
            if (top->menu() != nullptr) {
                open.push_back(top->menu());
            }
        }
        while (!open.empty()) {
            QMenu* menu = open.back();
            open.pop_back();
            all.push_back(menu);
            for (QAction* item : menu->actions()) {
                if (item->menu() != nullptr) {
                    open.push_back(item->menu());
                }
            }
        }
        return all;
    }

    std::unique_ptr<Translations> translations;
};

// What a person reads, with the accelerator's & taken out.
QString shown(const QString& text) {
    QString s = text;
    return s.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(u'&')
        .replace(u'\x01', u'&');
}

bool hasLetters(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

// A text of the pseudo-language: each line with letters in brackets, or a
// name or symbol that stays as it is.
bool pseudo(const QString& text, const QStringList& kept) {
    const QStringList lines = text.split(u'\n');
    return std::all_of(lines.begin(), lines.end(), [&](const QString& line) {
        const QString t = line.trimmed();
        return !hasLetters(t) || kept.contains(t) || (t.startsWith(u'[') && t.endsWith(u']'));
    });
}

// The pairs of items (by their place) of each menu that share an
// accelerator letter.
using Clashes = std::set<std::tuple<QString, int, int>>;
Clashes clashesOf(QMenuBar* bar, const std::vector<QMenu*>& menus) {
    Clashes clashes;
    const auto add = [&](const QString& name, const QList<QAction*>& actions) {
        for (int i = 0; i < actions.size(); ++i) {
            for (int j = i + 1; j < actions.size(); ++j) {
                const QKeySequence a = QKeySequence::mnemonic(actions[i]->text());
                if (actions[i]->isVisible() && actions[j]->isVisible() && !a.isEmpty() &&
                    a == QKeySequence::mnemonic(actions[j]->text())) {
                    clashes.emplace(name, i, j);
                }
            }
        }
    };
    add("menu bar", bar->actions());
    for (QMenu* menu : menus) {
        add(menu->objectName(), menu->actions());
    }
    return clashes;
}

class PseudoLanguageTest : public LanguageWindowTest {};

// A text shown that the pseudo-language did not change has not gone
// through a translation. Names and symbols stay as they are.
TEST_P(PseudoLanguageTest, EveryTextShownIsTranslated) {
    const QStringList kept = {"TB - Tabulon", "Tabulon", "Del", "C", "= C", "1/x", "+/ -", "X"};
    std::vector<std::pair<QString, QString>> untranslated; // where, text
    const auto check = [&](const QString& where, const QString& text) {
        const QString t = shown(text).trimmed();
        if (!pseudo(t, kept)) {
            untranslated.emplace_back(where, t);
        }
    };
    for (QAction* top : find<QMenuBar>({})->actions()) {
        if (top->isVisible()) {
            check("menu bar", top->text());
        }
    }
    for (QMenu* menu : menus()) {
        for (QAction* item : menu->actions()) {
            check(menu->objectName(), item->text());
            check(menu->objectName() + " tool tip",
                  item->toolTip() == shown(item->text()) ? QString() : item->toolTip());
        }
    }
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        check(widget->objectName() + " tool tip", widget->toolTip());
        if (auto* label = qobject_cast<QLabel*>(widget);
            label != nullptr && qobject_cast<TapeLabel*>(widget) == nullptr) {
            check(widget->objectName(), label->text());
        }
        if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget)) {
            check(widget->objectName() + " accessible name", a->text(QAccessible::Name));
            check(widget->objectName() + " accessible description",
                  a->text(QAccessible::Description));
        }
    }
    for (const QString& help : {appearance::helpKeyText(), appearance::helpMenuText()}) {
        check("help", appearance::forDisplay(help));
    }
    // A failed "=": its reason under the result box.
    QGuiApplication::clipboard()->setText("2*pj");
    window->action("mnuPaste")->trigger();
    QTest::keyClick(find("Text1"), Qt::Key_Return);
    ASSERT_FALSE(window->syntaxMessage().isEmpty());
    check("failed =", window->syntaxMessage());
    // And one the evaluation refuses: a division by zero.
    click("C");
    QTest::keyClicks(find("Text1"), "1/(2+-2)");
    QTest::keyClick(find("Text1"), Qt::Key_Return);
    ASSERT_FALSE(window->syntaxMessage().isEmpty());
    check("failed = (division)", window->syntaxMessage());
    for (const auto& [where, text] : untranslated) {
        ADD_FAILURE() << where.toStdString() << ": \"" << text.toStdString() << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(Pseudo, PseudoLanguageTest, ::testing::Values("en_XA"));

// Every text whole in its room, in every language: the menu bar's titles
// beside each other in the window's width, each menu's items (a menu is as
// wide as its longest), the help box's lines.
TEST_P(LanguageWindowTest, EveryTextFitsItsRoom) {
    auto* bar = find<QMenuBar>({});
    for (QAction* top : bar->actions()) {
        if (!top->isVisible()) {
            continue;
        }
        const QRect room = bar->actionGeometry(top);
        EXPECT_FALSE(room.isEmpty()) << shown(top->text()).toStdString() << " has no room";
        EXPECT_TRUE(bar->rect().contains(room))
            << shown(top->text()).toStdString() << " at " << room.x() << "+" << room.width()
            << " in a bar " << bar->width() << " wide";
        EXPECT_LE(bar->fontMetrics().horizontalAdvance(shown(top->text())), room.width())
            << shown(top->text()).toStdString();
    }
    const auto* extension = bar->findChild<QWidget*>("qt_menubar_ext_button");
    EXPECT_TRUE(extension == nullptr || !extension->isVisible()) << "titles moved out of the bar";
    for (QMenu* menu : menus()) {
        menu->ensurePolished();
        menu->adjustSize();
        for (QAction* item : menu->actions()) {
            if (item->isSeparator() || !item->isVisible()) {
                continue;
            }
            const QRect room = menu->actionGeometry(item);
            EXPECT_LE(menu->fontMetrics().horizontalAdvance(shown(item->text())), room.width())
                << shown(item->text()).toStdString();
        }
    }
    // The reasons of failed "=", long ones among them, whole in their box.
    auto* reason = find<QLabel>("reason");
    for (const char* line : {"2*pj", "1;2", "2*(0-8)^.5", "2*Max(1;2;3)"}) {
        click("C");
        QGuiApplication::clipboard()->setText(line);
        window->action("mnuPaste")->trigger();
        QTest::keyClick(find("Text1"), Qt::Key_Return);
        if (reason->text().isEmpty()) {
            ADD_FAILURE() << line << " gave no reason";
            continue;
        }
        const int room = reason->contentsRect().height() - 2 * reason->margin();
        const QRect need = reason->fontMetrics().boundingRect(
            reason->contentsRect().adjusted(reason->margin(), 0, -reason->margin(), 0),
            Qt::TextWordWrap, reason->text());
        EXPECT_LE(need.height(), room) << line << ": " << reason->text().toStdString();
        EXPECT_LE(need.width(), reason->contentsRect().width() - 2 * reason->margin())
            << reason->text().toStdString();
    }
    appearance::showHelp(window.get(), appearance::helpMenuText(), nullptr, [&](QMessageBox& box) {
        box.show();
        for (const QLabel* label : box.findChildren<QLabel*>()) {
            if (label->isVisible() && !label->text().isEmpty()) {
                const QRect need = label->fontMetrics().boundingRect(
                    label->contentsRect(), int(label->alignment()) | Qt::TextWordWrap,
                    label->text());
                EXPECT_LE(need.height(), label->contentsRect().height())
                    << label->text().toStdString();
            }
        }
    });
}

// Two items of a menu share an accelerator letter only where the English
// texts make them share one.
TEST_P(LanguageWindowTest, AcceleratorsClashOnlyWhereTheEnglishDo) {
    const Clashes translated = clashesOf(find<QMenuBar>({}), menus());
    translations.reset();
    window.reset();
    form.reset();
    start(); // the same window in English
    const Clashes english = clashesOf(find<QMenuBar>({}), menus());
    for (const auto& [menu, i, j] : translated) {
        EXPECT_TRUE(english.count({menu, i, j}))
            << menu.toStdString() << ": items " << i << " and " << j << " share a letter";
    }
}

// The tape's second about-line in the language, centred in the rule's 23
// characters; one that would not fit (the pseudo-language's) stays English.
TEST_P(LanguageWindowTest, TheIntroIsInTheLanguageAsWideAsItsRule) {
    const calc::Text& about = form->tape.history[3];
    EXPECT_EQ(about.size(), tape::kIntro[0].size());
    EXPECT_EQ(about != tape::kIntro[3], std::string_view(GetParam()) != "en_XA")
        << controls::toUtf8(about);
    const std::size_t lead = about.find_first_not_of(U' ');
    const std::size_t trail = about.size() - 1 - about.find_last_not_of(U' ');
    EXPECT_TRUE(lead == trail || lead == trail + 1) << "centred: " << lead << ", " << trail;
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageWindowTest,
                         ::testing::Values("en_XA", "de", "fr", "es", "ru", "pt_BR"));

} // namespace
} // namespace shell::testing
