// Finds the printing module beside the code that calls it and loads it.
#include "shell/module_loader.h"
#include "shell/printing.h"

// Defined where the printing code is linked in (the tests); the window's
// module leaves it unresolved and loads the printing module instead.
extern "C" __attribute__((weak)) int tabulon_print_lines(const QStringList& lines,
                                                         const QFont& font, const QString& pdfFile);

namespace shell {

PrintEntry printEntry() {
    if (&tabulon_print_lines != nullptr) {
        return &tabulon_print_lines;
    }
    static const PrintEntry loaded =
        reinterpret_cast<PrintEntry>(moduleEntry("tabulon-print.so", "tabulon_print_lines"));
    return loaded;
}

} // namespace shell
