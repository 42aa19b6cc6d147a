// The yardstick for the start-up benchmark: the least a Qt 6 program does to
// show a window. With --text the window also holds a label and a menu bar, so
// the font system starts before the window maps, as it does for any window
// that shows text.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0) {
        window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&New"));
        window.setCentralWidget(new QLabel(QStringLiteral("2+3=5")));
    }
    window.resize(320, 480);
    window.show();
    return app.exec();
}
