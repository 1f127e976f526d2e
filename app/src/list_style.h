#pragma once

#include <QProxyStyle>

namespace korvix {

// The style of the window's lists: the entry starts 2 pixels inside the
// frame and reaches the arrow, so that a narrow list ("12 msec" beside its
// arrow) shows it whole. The rest is the program's style as it is (a copy of
// it: a proxy owns the style it wraps).
class ListStyle : public QProxyStyle {
public:
    ListStyle();

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override;
};

}  // namespace korvix
