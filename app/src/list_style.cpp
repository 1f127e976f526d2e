#include "list_style.h"

#include <QApplication>
#include <QStyleFactory>
#include <QStyleOptionComplex>

namespace korvix {

namespace {
// Room between the list's frame and its entry.
constexpr int kEntryIndent = 2;
}  // namespace

ListStyle::ListStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

QRect ListStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                SubControl part, const QWidget* widget) const {
    QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
    if (control == CC_ComboBox && part == SC_ComboBoxEditField &&
        option->direction == Qt::LeftToRight) {
        // The entry is drawn a pixel inside this field.
        const QRect arrow = QProxyStyle::subControlRect(control, option, SC_ComboBoxArrow, widget);
        rect.setLeft(option->rect.left() + kEntryIndent - 1);
        rect.setRight(arrow.left() - 1);
    }
    return rect;
}

}  // namespace korvix
