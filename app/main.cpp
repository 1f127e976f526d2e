#include <QApplication>
#include <QIcon>
#include <QMessageBox>

#include "app/command_line.h"
#include "app/main_window.h"

int main(int argc, char* argv[]) {
    // Looked at before the toolkit takes its own options out of the list.
    const bool informationOnly = korvix::showsInformationOnly(argc, argv);

    QApplication application(argc, argv);
    if (informationOnly) {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("HiAsm Info"),
                        QStringLiteral("Сделано в HiAsm."), QMessageBox::Ok);
        box.exec();
        return 0;
    }

    korvix::MainWindow window;
    // The taskbar entry carries the window's icon too.
    QApplication::setWindowIcon(window.windowIcon());
    window.show();
    return QApplication::exec();
}
