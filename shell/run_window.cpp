#include "shell/run_window.h"

#include <QApplication>
#include <QWidget>

namespace shell {

int runWindow(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("TB - Tabulon   ");
    window.show();
    return app.exec();
}

} // namespace shell
