/*
 * Supplies a combo box whose entry field is widened by a proxy style and whose drop-down list is
 * prepared on first use. showPopup goes through openList, which copies the palette and accessible
 * name once, so the name has to be set before the first opening.
 */
#include "list_box.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>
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
        // The field starts 1 pixel in; with the pixel the entry is drawn inside it, that makes the
        // 2 of kEntryIndent.
        rect.setLeft(option->rect.left() + kEntryIndent - 1);
        rect.setRight(arrow.left() - 1);
    }
    return rect;
}

ListBox::ListBox(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    auto* style = new ListStyle;
    // setStyle takes no ownership, so the box as parent deletes the style.
    style->setParent(this);
    setStyle(style);
}

QAbstractItemView* ListBox::openList() {
    QAbstractItemView* list = view();
    if (!m_openListReady) {
        // The flag also keeps selectEntryInItsList from connecting its handler twice.
        m_openListReady = true;
        list->setPalette(palette());
        list->window()->setPalette(palette());
        list->setAccessibleName(accessibleName());
        selectEntryInItsList(this);
    }
    return list;
}

void ListBox::showPopup() {
    openList();
    QComboBox::showPopup();
}

void selectEntryInItsList(QComboBox* list) {
    const auto select = [list](int index) {
        if (QItemSelectionModel* selection = list->view()->selectionModel()) {
            selection->setCurrentIndex(list->model()->index(index, list->modelColumn()),
                                       QItemSelectionModel::ClearAndSelect);
        }
    };
    QObject::connect(list, &QComboBox::currentIndexChanged, list, select);
    // The signal reports later changes only, so the present entry is selected here.
    select(list->currentIndex());
}

}  // namespace korvix
