/*
 * Checks the help wording and the message box that shows it. The texts are compared in full, with
 * the CR LF line ends they are stored with and with the bare LF that forDisplay gives the box. A
 * recording topmost switch logs its calls in one string, so the order of lowering and raising
 * around the box can be compared.
 */
#include "shell/appearance/help_text.h"

#include "calc/seams.h"

#include <QMessageBox>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace shell::appearance;

TEST(HelpText, ExactTexts) {
    EXPECT_EQ(helpKeyText(),
              "   Tabulon \r\n\r\nDouble click on number - transfer number in the current "
              "expression\r\nClick right button on the expression - to transfer expression");
    EXPECT_EQ(helpMenuText(), helpKeyText() + "\r\n\r\nClick <Insert> for hide");
    EXPECT_FALSE(helpKeyText().contains("Insert"));
    EXPECT_EQ(forDisplay(helpMenuText()),
              "   Tabulon \n\nDouble click on number - transfer number in the current "
              "expression\nClick right button on the expression - to transfer expression"
              "\n\nClick <Insert> for hide");
}

class RecordingTopmost : public calc::Topmost {
  public:
    bool tick = false;
    bool on = false;
    std::string calls;
    bool ticked() const override { return tick; }
    // Adds one word per call, so the string keeps order and count: lowered, then raised gives
    // "down up ".
    void setTopmost(bool value) override {
        on = value;
        calls += value ? "up " : "down ";
    }
};

TEST(HelpText, BoxHasTheTitleOkOnlyAndLowersATopmostWindow) {
    RecordingTopmost top;
    top.tick = true;
    top.on = true;
    bool shown = false;
    showHelp(nullptr, helpMenuText(), &top, [&](QMessageBox& box) {
        shown = true;
        EXPECT_EQ(box.windowTitle(), "Tabulon");
        EXPECT_EQ(box.text(), forDisplay(helpMenuText()));
        EXPECT_EQ(box.standardButtons(), QMessageBox::Ok);
        EXPECT_FALSE(top.on); // lowered while the box is open
    });
    // Without this, a callback that never ran would skip its checks unnoticed.
    EXPECT_TRUE(shown);
    EXPECT_EQ(top.calls, "down up ");

    // With tick false neither call may come, and a null switch is accepted too.
    RecordingTopmost plain;
    showHelp(nullptr, helpKeyText(), &plain, [](QMessageBox&) {});
    EXPECT_EQ(plain.calls, "");
    showHelp(nullptr, helpKeyText(), nullptr, [](QMessageBox&) {});
}

} // namespace
