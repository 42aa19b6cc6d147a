// The printing module: the lines of the tape on a printer or into a PDF file.
#include "shell/printing.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

namespace {

using shell::PrintOutcome;

// A named PDF file takes precedence and needs no printer at all; null comes back only when no file
// is named and there is no default printer.
std::unique_ptr<QPrinter> openPrinter(const QString& pdfFile) {
    if (!pdfFile.isEmpty()) {
        auto printer = std::make_unique<QPrinter>();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdfFile);
        return printer;
    }
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    return info.isNull() ? nullptr : std::make_unique<QPrinter>(info);
}

} // namespace

extern "C" __attribute__((visibility("default"))) int
tabulon_print_lines(const QStringList& lines, const QFont& font, const QString& pdfFile) {
    const std::unique_ptr<QPrinter> printer = openPrinter(pdfFile);
    if (printer == nullptr) {
        return static_cast<int>(PrintOutcome::NoPrinter);
    }
    QPainter painter;
    if (!painter.begin(printer.get())) {
        return static_cast<int>(PrintOutcome::NotStarted);
    }
    painter.setFont(font);
    // Measured for the printer, not the screen, so that line heights and the page height share one
    // unit.
    const QFontMetrics metrics(font, printer.get());
    const int pageHeight = painter.viewport().height();
    // drawText takes the baseline, so the first line sits one ascent below the top edge.
    int y = metrics.ascent();
    for (const QString& line : lines) {
        // With ascent 80, descent 20, spacing 100 and page height 250, baselines fall at 80 and
        // 180; the third, 280, would reach 300, so it moves to 80 on a new page.
        if (y + metrics.descent() > pageHeight) {
            printer->newPage();
            y = metrics.ascent();
        }
        painter.drawText(0, y, line);
        y += metrics.lineSpacing();
    }
    painter.end();
    return static_cast<int>(PrintOutcome::Printed);
}
