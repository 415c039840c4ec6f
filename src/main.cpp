#include <QApplication>
#include <QMainWindow>

// Entry point. The full window set arrives with the start-up shell; for now the
// program shows its (still empty) main window.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Sonvela");
    QMainWindow window;
    window.setWindowTitle("Sonvela");
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}
