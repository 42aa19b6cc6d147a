#include "shell/run_window.h"

#include "shell/MainWindow.h"
#include "shell/data_dir.h"
#include "shell/platform.h"

#include <QApplication>
#include <QFile>

#include <iostream>
#include <string>
#include <vector>

namespace shell {

int runWindow(int argc, char** argv) {
    QApplication app(argc, argv); // takes Qt's own options out of argv
    QApplication::setApplicationName("Tabulon");
    std::string error;
    const auto options = parseWindowOptions(std::vector<std::string>(argv, argv + argc), &error);
    if (!options) {
        std::cerr << "tabulon: " << error << "\n"
                  << "usage: tabulon [--data-dir DIR] | tabulon -e EXPR\n";
        return 2;
    }
    const auto chosen = chooseDataDir(options->dataDir, programDir());
    if (!chosen) {
        std::cerr << "tabulon: no home folder for the settings; use --data-dir DIR\n";
        return 1;
    }
    const QString dataDir = QFile::decodeName(chosen->c_str());

    Platform platform;
    calc::Form1 form(platform.services(dataDir));
    MainWindow window(form, platform, dataDir);
    window.load();
    return QApplication::exec();
}

} // namespace shell
