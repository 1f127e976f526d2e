#pragma once

#include <QComboBox>
#include <QProxyStyle>

class QAbstractItemView;

namespace korvix {

// The style of the window's lists: the entry starts 2 pixels inside the
// frame and reaches the arrow, so that a narrow list ("12 msec" beside its
// arrow) shows it whole. The rest is the program's style as it is (a copy of
// it: a proxy owns the style it wraps). A style sheet would give the room too,
// at the cost of the toolkit's style sheet machinery, about half a megabyte at
// start-up.
class ListStyle : public QProxyStyle {
public:
    ListStyle();

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override;
};

// One of the window's lists, not editable, in ListStyle. Its open list is a
// window of its own, which the toolkit makes as the list takes its style; it is
// readied the first time it is opened or a screen reader asks for it.
class ListBox : public QComboBox {
    Q_OBJECT

public:
    explicit ListBox(QWidget* parent);

    // The open list, made and readied the first time: in the list's colours,
    // named as the list is, its entry selected (selectEntryInItsList).
    QAbstractItemView* openList();
    void showPopup() override;

private:
    bool m_openListReady = false;
};

// The list's items show its entry as the selected one also while it is closed,
// where a screen reader looks for the value of a combo box.
void selectEntryInItsList(QComboBox* list);

}  // namespace korvix
