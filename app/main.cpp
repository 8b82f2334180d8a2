// The desktop program: a placeholder window until the start-up sequence lands.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Tansywheel Quillo"));
    w.show();
    return app.exec();
}
