// The yardstick of the Windows benchmarks: the smallest Qt Widgets program
// that shows text, a window with one label, linked with the same static Qt
// as korvix-calc.exe.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("Калькулятор"));
    label.setWindowTitle(QStringLiteral("One label"));
    label.show();
    return QApplication::exec();
}
