// Printing lives in a module of its own, tabulon-print.so beside the
// window's module, loaded at the first print: print support is not loaded
// while the window starts.
#pragma once

#include <QStringList>

class QFont;
class QString;

extern "C" {
// Prints the lines in the font on the default printer, or into the PDF
// file when one is named; gives a PrintOutcome.
int tabulon_print_lines(const QStringList& lines, const QFont& font, const QString& pdfFile);
}

namespace shell {

enum class PrintOutcome : int { Printed, NoPrinter, NotStarted };

using PrintEntry = decltype(&tabulon_print_lines);

// The module's entry, loaded once; nullptr where it cannot be loaded.
PrintEntry printEntry();

} // namespace shell
