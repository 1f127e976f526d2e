#pragma once

#include <QWidget>
#include <array>

#include "model/bar_preview.h"

namespace korvix {

// The twelve LEDs of the bar in a row, LED 1 at the left, as a BarPreview
// says they are. A lit LED is bright, outlined and has a glint; an unlit one is
// a dark disc; an LED with no threshold (code 00) an empty dashed ring with a
// bar across, and one whose threshold is refused an empty dashed ring with a
// question mark: told apart by shape and brightness, not by colour alone.
class LedBar : public QWidget {
    Q_OBJECT

public:
    explicit LedBar(QWidget* parent = nullptr);

    // Repaints only when a state changed.
    void setLeds(const std::array<LedState, kLedCount>& leds);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<LedState, kLedCount> m_leds{};
};

}  // namespace korvix
