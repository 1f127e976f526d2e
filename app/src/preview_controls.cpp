/*
 * Catches keys, focus changes and clicks for a preview's controls, and draws one icon. Each class
 * is a QObject event filter: one passes chosen keys to a callback, one reports lost focus, and one
 * animates a value while it watches the whole application for a reason to stop. FocusLeaves and
 * PreviewSweep install themselves, but PreviewKeys must be installed on its control by whoever
 * makes it.
 */
#include "preview_controls.h"

#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QVariantAnimation>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace korvix {

PreviewKeys::PreviewKeys(std::initializer_list<int> keys, Step step, QObject* parent)
    : QObject(parent), m_keys(keys), m_step(std::move(step)) {}

bool PreviewKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keys of the numeric keypad carry KeypadModifier, so they fail this test and reach the
        // control as usual.
        if (key->modifiers() == Qt::NoModifier &&
            std::find(m_keys.begin(), m_keys.end(), key->key()) != m_keys.end()) {
            m_step(key->key());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

FocusLeaves::FocusLeaves(QWidget* watched, std::function<void()> left)
    : QObject(watched), m_left(std::move(left)) {
    // The filter is also the control's child, so it is deleted with it.
    watched->installEventFilter(this);
}

bool FocusLeaves::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        m_left();
    }
    return QObject::eventFilter(watched, event);
}

PreviewSweep::PreviewSweep(QWidget* window, QWidget* button)
    : QObject(window), m_window(window), m_button(button) {}

void PreviewSweep::start(int top) {
    if (m_animation == nullptr) {
        m_animation = new QVariantAnimation(this);
        m_animation->setDuration(kMilliseconds);
        connect(m_animation, &QVariantAnimation::valueChanged, this,
                [this](const QVariant& value) { emit valueChanged(value.toInt()); });
        connect(m_animation, &QVariantAnimation::finished, this,
                [this] { qApp->removeEventFilter(this); });
    }
    // A start during a sweep begins again from 0, with the new top.
    stop();
    // Up, a moment at the top (every frame of it shows the whole bar), and down.
    m_animation->setStartValue(0);
    // The positions are shares of the 4000 ms: up until 1800 ms, held until 2200 ms, then down.
    m_animation->setKeyValueAt(0.45, top);
    m_animation->setKeyValueAt(0.55, top);
    m_animation->setEndValue(0);
    // Every key and click of the application passes here while the sweep runs.
    qApp->installEventFilter(this);
    m_animation->start();
}

void PreviewSweep::stop() {
    // Stopping by hand does not emit finished(), so the filter has to be removed here too.
    qApp->removeEventFilter(this);
    if (m_animation != nullptr) {
        m_animation->stop();
    }
}

bool PreviewSweep::running() const {
    return m_animation != nullptr && m_animation->state() == QAbstractAnimation::Running;
}

bool PreviewSweep::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            break;
        default:
            return QObject::eventFilter(watched, event);
    }
    const auto* widget = qobject_cast<QWidget*>(watched);
    // The same press also passes through the QWindow, which is no widget; that one and presses in
    // other windows, such as a dialog, leave the sweep running.
    if (widget == nullptr || widget->window() != m_window) {
        return QObject::eventFilter(watched, event);
    }
    stop();
    // On the sweep's own button the press would end in a click that starts it again.
    return widget == m_button && event->type() != QEvent::ShortcutOverride;
}

QIcon sweepIcon(const QColor& colour) {
    // Drawn at twice its size, so that it stays sharp on a screen scaled by 2.
    constexpr int kSide = 24;
    QPixmap picture(kSide, kSide);
    picture.fill(Qt::transparent);
    {
        // The painter must end with this block, before the pixmap is changed and copied into the
        // icon.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawPolygon(QPolygonF({QPointF(5, 3), QPointF(21, 12), QPointF(5, 21)}));
    }
    // Set after the drawing: earlier, the painter would double the coordinates, and 21 would land
    // at 42, outside the 24 pixels.
    picture.setDevicePixelRatio(2.0);
    return QIcon(picture);
}

}  // namespace korvix
