#pragma once

#include <QObject>
#include <functional>
#include <initializer_list>
#include <vector>

class QColor;
class QIcon;
class QVariantAnimation;
class QWidget;

namespace korvix {

// Keys of the preview's slider and box that the toolkit does not give them:
// Page Up and Page Down go to the next and the previous switching point, and
// in the box Up and Down change the value by one unit, as on the slider. The
// keys a control is watched for go to the step, which moves the value.
class PreviewKeys : public QObject {
    Q_OBJECT

public:
    using Step = std::function<void(int key)>;
    PreviewKeys(std::initializer_list<int> keys, Step step, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<int> m_keys;
    Step m_step;
};

// Calls back when the watched control loses the focus: the preview's box,
// left empty or on a value the bar does not take, shows the bar's value again.
class FocusLeaves : public QObject {
    Q_OBJECT

public:
    FocusLeaves(QWidget* watched, std::function<void()> left);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_left;
};

// The sweep of the preview: the value runs from 0 to the top and back in
// about four seconds, as an engine revving, and stops where it is at a key
// press or a click anywhere in the window. The key or click that stops it on
// its own button does nothing more, so that it does not start it again.
class PreviewSweep : public QObject {
    Q_OBJECT

public:
    static constexpr int kMilliseconds = 4000;

    PreviewSweep(QWidget* window, QWidget* button);

    void start(int top);
    void stop();
    bool running() const;

signals:
    void valueChanged(int value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    QWidget* m_button;
    // Made at the first sweep: start-up does not pay for it.
    QVariantAnimation* m_animation = nullptr;
};

// The sweep button's triangle in the colour, drawn here: the style's own media
// icon is looked up in the desktop's icon themes, which costs the start-up more
// than all the other controls of the preview together.
QIcon sweepIcon(const QColor& colour);

}  // namespace korvix
