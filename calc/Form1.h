// Form1: the calculator's window as a plain model. It owns the calculator
// state, the tape, the picked number and the control models, and exposes
// the handlers by their names. The handlers live in files by subsystem.
#pragma once

#include "calc/interface_settings.h"
#include "calc/recall.h"
#include "calc/seams.h"
#include "calc/undo.h"
#include "controls/controls.h"
#include "parser/clsExprParser.h"
#include "posix/file_write.h"
#include "tape/Tape.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace calc {

enum class MouseButton { Left, Right, Middle };

class Form1 {
  public:
    explicit Form1(Services services = {});
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    // ---- controls
    std::array<controls::Key, 10> Zifra; // digit keys; Zifra[3] is "Zifra(3)"
    controls::Key tochka;                // tochka: decimal point "."
    controls::Key cmdPlus, cmdMinus;
    controls::Key cmdProizv;  // proizvedenie: product "X"
    controls::Key cmdDelen;   // delenie: division "/"
    controls::Key cmdLSkobka; // levaya skobka: "("
    controls::Key cmdRSkobka; // pravaya skobka: ")"
    controls::Key Command3;   // "+/ -"
    controls::Key Command5;   // "1/x"
    controls::Key CE;         // "Del"
    controls::Key C;          // "C"
    controls::Key CO;         // "= C"
    controls::Key Command2;   // "="
    controls::Key Command4;   // "?"
    controls::Key Command6;   // the graphical button beside the tape; Esc presses it
    controls::Key Command7;   // off-screen default button; Enter presses it

    controls::EditBox Text1; // the number being typed, or the result
    controls::Label dey;     // the current line
    controls::ScrollBar deyscroll{controls::kLineBarStart};

    tape::Tape tape; // history, historyCount and the five-line view

    std::array<controls::MenuItem, 13> m; // m[1] to m[12]: the Exactness items m1 to m12

    // ---- calculator state
    // Undo takes back what a handler changes: a new member a handler writes
    // belongs in captureLine and restoreLine (form_state.cpp) too.
    Text curExpr;   // the expression on the current line
    Text curNumber; // the number being typed
    std::int16_t openBrackets = 0;
    bool inBracket = false;
    std::int16_t exactness = 10;
    Text pickedNumber; // the number last picked with the mouse

    // Window geometry the model asks for (twips); m12 sets them.
    std::int32_t Width = 0; // 0: the design width
    std::int32_t ScaleHeight = 4485;

    // Why "=" or "= C" could not evaluate the line, in the user's words, and
    // the 1-based character of curExpr it points at (0: none). It lasts
    // until the next key (pressKey) or the next change of the line
    // (lineChanged).
    Text syntaxError;
    std::size_t syntaxErrorAt = 0;

    // font, always on top, colour, autostart, Save with Exit; the menus show
    // and change them, the settings file keeps them between sessions
    InterfaceSettings settings;

    parser::clsExprParser parser;
    Services services;

    // ---- state and view (Form1.cpp, current_line.cpp)
    void Init();
    void showCurrentLine();
    void chan();
    void beep();

    // ---- key Clicks: run the operation, then beep as the key rules say
    void Zifra_clicked(int index);
    void tochka_clicked();
    void cmdPlus_clicked();
    void cmdMinus_clicked();
    void cmdProizv_clicked();
    void cmdDelen_clicked();
    void cmdLSkobka_clicked();
    void cmdRSkobka_clicked();
    void Command3_clicked();
    void Command5_clicked();
    void CE_clicked();
    void C_clicked();
    void CO_clicked();
    void Command2_clicked();
    void Command4_clicked();
    void Command6_clicked();
    void Command7_clicked();
    void m_clicked(int n); // Exactness item n, 1 to 12

    // ---- operations (entry.cpp, brackets.cpp, deletion.cpp, evaluation.cpp)
    void toch(); // decimal point
    void plus();
    void minus();
    void umnog(); // umnozhenie: multiply
    void del();   // delenie: divide
    void LSk();   // open bracket
    void RSk();   // close bracket
    void otriz(); // otricanie: sign change
    // The bracket bookkeeping of a line the keys did not build (a paste, a
    // tape line's expression): openBrackets counts its unclosed "(" (never
    // below 0), inBracket says whether its last bracket opens one, and ")"
    // is enabled while one is open.
    void bracketsFromLine();
    void Backspace();
    void COch(); // "= C": evaluate and clear

    // ---- keyboard (keyboard.cpp): true when the character was consumed
    // With settings.keyboardMinus, "-" is the on-screen minus key.
    bool KeyPress(char32_t character);
    // F9: with settings.keyboardMinus, the sign change of "+/-"; false when
    // the key is none of the calculator's.
    bool F9_pressed();

    // ---- picking (picking.cpp); x in twips from the label's left edge
    //
    // What the window reports. A press of any button on dey or deyN is
    // reported as MouseDown, which starts the window drag; the drag takes the
    // press's release, so the release of a single left click is never
    // reported and transfers nothing. The second press of a left double-click
    // on deyN starts no drag and is not reported as a press: its release is
    // reported as deyN_MouseUp(N, Left), which transfers the picked number.
    // The release of a right click on deyN is reported as deyN_MouseUp(N,
    // Right), which takes the line's expression. dey has no release handler.
    void dey_MouseMove(int x);
    void dey_MouseDown(MouseButton button);
    void deyN_MouseMove(int N, int x); // N = 2 to 6
    void deyN_MouseDown(int N, MouseButton button);
    void deyN_MouseUp(int N, MouseButton button);
    void Form_MouseMove(); // a move over the window's own surface
    // A tape entry's expression (its text before "=") onto the current line,
    // with its brackets, number and keys as typing it would leave them: the
    // right click on deyN and Up/Down.
    void takeExpression(const Text& entry);
    void zamena(); // zamena: replacement, the transfer of pickedNumber

    // ---- tape commands (tape_commands.cpp)
    void mnuSave_clicked();
    void mnuOpen_clicked();
    void mnuNew_clicked();
    void mnuPrint_clicked();
    void mnuPaste_clicked();
    // The tape to the autosave file in the data folder; the reason when it
    // could not be written.
    posix::WriteResult writeAutosave();
    // The autosave file back on the tape, entry for entry, the view at the
    // newest line; "" when done, else why not, with the tape as it was.
    std::string reopenAutosave();
    // The bytes of the autosave file: the tape in the tape file format.
    std::string autosaveBytes() const;

    // ---- keys beside the key rules (recall.cpp, copy.cpp, wheel.cpp)
    // Up puts the expression of the newest tape entry with "=" on the line,
    // as a right click on a tape line does; each further Up goes one entry
    // back, Down one forward, and Down past the newest brings back the line
    // as it was before the first Up. The view follows the entry.
    void recallUp();
    void recallDown();
    void copyResult();     // Text1's number to the clipboard
    void copyNewestLine(); // the newest tape entry to the clipboard
    // The wheel over the tape lines: VSl1 moves one arrow step per notch;
    // notches above 0 go toward newer entries.
    void tapeLines_MouseWheel(int notches);

    RecallWalk recall;

    // ---- what ends with the next key or an edit (line_events.cpp)
    // A key of the calculator's, on the screen or the keyboard, run as one
    // user's action: the reason of a failed "=" goes before it runs.
    void pressKey(const std::function<void()>& key);
    // A handler other than Up and Down changes the line: the walk ends, and
    // the reason goes, whose place was the line it was given for.
    void lineChanged();

    // ---- undo (undo.cpp)
    // Runs one user's action: whatever it changed of the line, the result
    // box, the keys or the tape is one step that Undo takes back.
    void act(const std::function<void()>& action);
    void mnuUndo_clicked();
    void mnuRedo_clicked();
    UndoHistory undoSteps;
};

} // namespace calc
