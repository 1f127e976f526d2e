#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "app/main_window.h"
#include "app/window_style.h"
#include "drawn_frame.h"
#include "window_placement.h"

// The window's place and size on the screen: the outer size fitted to the
// screen's free area once the frame is known, centred, never maximised; the
// menu bar and the page's view inside it; the page scrolling by whole pixels
// of the screen.
namespace korvix {
namespace {

// The area the taskbars leave free, in whole pixels of the window. On a screen
// scaled by a fraction (1.5) its size is rounded up to the next whole pixel:
// the window would lie one screen pixel beyond it.
QRect freeArea(const QScreen* screen) {
    QRect free = screen->availableGeometry();
    const qreal ratio = screen->devicePixelRatio();
    if (ratio != std::floor(ratio)) {
        free.adjust(0, 0, -1, -1);
    }
    return free;
}

// The fewest pixels of the window that make whole pixels of the screen at the
// scale: 1 at 1 and 2, 2 at 1.5, 4 at 1.25 and 1.75.
int wholeScreenPixels(qreal ratio) {
    for (int pixels = 1; pixels <= 8; ++pixels) {
        const qreal onScreen = pixels * ratio;
        if (std::abs(onScreen - std::round(onScreen)) < 1e-6) {
            return pixels;
        }
    }
    return 1;
}

}  // namespace

// A note in sight stays in sight while the page scrolls. At a fractional
// scale (1.25) the page moves by whole pixels of the screen only (4 of its
// own at 1.25): a control whose edges fell between the screen's pixels
// would lose its frame under its own inside.
void MainWindow::scrollByScreenPixels() {
    for (QScrollBar* bar :
         {m_scrollArea->verticalScrollBar(), m_scrollArea->horizontalScrollBar()}) {
        connect(
            bar, &QScrollBar::valueChanged, this,
            [this, bar, previous = bar->value()](int value) mutable {
                const int step = wholeScreenPixels(devicePixelRatioF());
                // On in the direction it moved, so that what was to be
                // brought into view is; the end stays reachable.
                if (value % step != 0 && value != bar->maximum()) {
                    const int down = value / step * step;
                    bar->setValue(value > previous ? std::min(down + step, bar->maximum()) : down);
                    return;
                }
                previous = value;
                placeNote();
            });
    }
}

// The page below the menu bar starts on a whole pixel of the screen also at a
// fractional scale, so that its controls' edges do (see the page's scroll steps).
int MainWindow::menuBarHeight() const {
    const int step = wholeScreenPixels(devicePixelRatioF());
    return (m_menuBar->sizeHint().height() + step - 1) / step * step;
}

void MainWindow::placeScrollArea() {
    if (m_menuBar == nullptr) {
        return;
    }
    const int menuHeight = menuBarHeight();
    m_menuBar->setGeometry(0, 0, width(), menuHeight);
    m_scrollArea->setGeometry(0, menuHeight, width(), height() - menuHeight);
}

// The frame is known only once the window is on the screen: then the client area
// is made as large as the outer size leaves it, and the window is centred again.
void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_shownBefore) {
        m_shownBefore = true;
        fitOuterSize();
        centreOnScreen();
        showSchematicForScreen();
        connect(windowHandle(), &QWindow::screenChanged, this, &MainWindow::showSchematicForScreen);
    }
}

void MainWindow::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (!m_paintedBefore) {
        m_paintedBefore = true;
        // Once the controls are painted and on the screen.
        QMetaObject::invokeMethod(this, &MainWindow::finishAfterFirstPaint, Qt::QueuedConnection);
    }
}

// The window and the program (its taskbar entry, its dialogs) carry the icon.
// Given before the first paint, it cost the start a few milliseconds: the
// toolkit converts it and sends it to the desktop for each window it sets.
void MainWindow::finishAfterFirstPaint() {
    QApplication::setWindowIcon(QIcon(storedPicture(QStringLiteral(":/ICON0"))));
}

// Some window managers tell the frame only after the window has been placed.
void MainWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (m_shownBefore) {
        fitOuterSize();
    }
}

// Maximising (a window manager's key still does it) does not make the window
// larger: it goes to the top left corner.
void MainWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized)) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                setWindowState(windowState() & ~Qt::WindowMaximized);
                move(0, 0);
            },
            Qt::QueuedConnection);
    }
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeScrollArea();
    placeNote();
}

// The client area is as large as the outer size leaves it, but never larger
// than the free area of the screen the window is on: there the layout scrolls.
void MainWindow::fitOuterSize() {
    const QSize frame = frameExtent();
    const QSize menu(0, menuBarHeight());
    QSize client = (kOuterSize + menu - frame).expandedTo(kControlsExtent + menu);
    if (const QScreen* shownOn = screen()) {
        client = client.boundedTo(freeArea(shownOn).size() - frame);
    }
    if (client != size()) {
        setFixedSize(client);
    }
}

// The toolkit counts the frame of Windows 10, whose resize borders are
// invisible; where the system draws them (wine) they take room on the screen
// too, and a window fitted without them runs past the taskbar.
QSize MainWindow::frameExtent() const {
    if (QGuiApplication::platformName() == QLatin1String("windows")) {
        if (const std::optional<FrameWidths> drawn = drawnFrame(internalWinId())) {
            const qreal ratio = devicePixelRatioF();
            return {static_cast<int>(std::ceil((drawn->left + drawn->right) / ratio)),
                    static_cast<int>(std::ceil((drawn->top + drawn->bottom) / ratio))};
        }
    }
    return frameGeometry().size() - geometry().size();
}

// Centred on the whole screen (the division truncating toward zero), then kept
// inside the area the taskbars leave free: on a screen smaller than the
// window, or one scaled up, its title bar and buttons would otherwise lie off
// the screen, out of the user's reach.
void MainWindow::centreOnScreen() {
    const QScreen* shownOn = screen();
    if (shownOn == nullptr) {
        return;
    }
    const QRect area = shownOn->geometry();
    const QRect free = freeArea(shownOn);
    const QSize outer = m_shownBefore
                            ? size() + frameExtent()
                            : (kOuterSize + QSize(0, menuBarHeight())).boundedTo(free.size());
    const int left = area.x() + (area.width() - outer.width()) / 2;
    const int top = area.y() + (area.height() - outer.height()) / 2;
    move(std::max(free.left(), std::min(left, free.right() + 1 - outer.width())),
         std::max(free.top(), std::min(top, free.bottom() + 1 - outer.height())));
}

}  // namespace korvix
