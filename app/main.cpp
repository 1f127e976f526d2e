#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <cstring>

#include "app/main_window.h"

int main(int argc, char* argv[]) {
    // Only the first argument counts, and only exactly "/ih" (capitals do not).
    const bool informationOnly = argc > 1 && std::strcmp(argv[1], "/ih") == 0;

    QApplication application(argc, argv);
    if (informationOnly) {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("HiAsm Info"),
                        QStringLiteral("Сделано в HiAsm."), QMessageBox::Ok);
        box.exec();
        return 0;
    }

    QApplication::setWindowIcon(QIcon(QStringLiteral(":/ICON0")));
    korvix::MainWindow window;
    window.show();
    return QApplication::exec();
}
