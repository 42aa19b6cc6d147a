#include "shell/run_window.h"

#include "shell/MainWindow.h"
#include "shell/data_dir.h"
#include "shell/platform.h"

#include <QApplication>

#include <iostream>

namespace shell {

int runWindow(int argc, char** argv) {
    QApplication app(argc, argv); // takes Qt's own options out of argv
    QApplication::setApplicationName("Tabulon");
    QString error;
    const auto options = parseWindowOptions(QApplication::arguments(), &error);
    if (!options) {
        std::cerr << "tabulon: " << error.toStdString() << "\n"
                  << "usage: tabulon [--data-dir DIR] | tabulon -e EXPR\n";
        return 2;
    }
    const QString dataDir =
        options->dataDir.isEmpty() ? defaultDataDir() : prepareDataDir(options->dataDir);

    Platform platform;
    calc::Form1 form(platform.services(dataDir));
    MainWindow window(form, platform, dataDir);
    window.load();
    return QApplication::exec();
}

} // namespace shell
