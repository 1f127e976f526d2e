#include "accessible_controls.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QKeySequence>

#include "list_box.h"

namespace korvix {
namespace {

// A list's open list, readied: the window's lists (ListBox) ready theirs when
// it is first needed; any other list has it readied as its interface is made
// (interfaceFor).
QAbstractItemView* openListOf(QComboBox* list) {
    if (auto* box = qobject_cast<ListBox*>(list)) {
        return box->openList();
    }
    return list->view();
}

// A list that is not editable, as a screen reader sees it: a combo box named
// by what it chooses, with its entry as its value and its list as its one child.
class NamedListInterface : public QAccessibleWidget {
public:
    explicit NamedListInterface(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(openListOf(list())) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr && child->object() == openListOf(list()) ? 0 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override {
        switch (kind) {
            case QAccessible::Value:
                return list()->currentText();
            case QAccessible::Accelerator:
                return QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
            default:
                return QAccessibleWidget::text(kind);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = isValid() && list()->view()->isVisible();
        return state;
    }

    // Opening the list besides what every control does (taking the focus).
    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << showMenuAction() << pressAction();
    }
    void doAction(const QString& action) override {
        if (action != showMenuAction() && action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (openListOf(list())->isVisible()) {
            list()->hidePopup();
        } else {
            list()->showPopup();
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QComboBox* list() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* interfaceFor(const QString& className, QObject* object) {
    if (className == QLatin1String("QComboBox")) {
        auto* list = qobject_cast<QComboBox*>(object);
        if (list == nullptr || list->isEditable() || list->accessibleName().isEmpty()) {
            return nullptr;
        }
        if (qobject_cast<ListBox*>(list) == nullptr) {
            selectEntryInItsList(list);
        }
        return new NamedListInterface(list);
    }
    if (className == QLatin1String("korvix::NoteLine")) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    }
    return nullptr;
}

}  // namespace

void installAccessibleControls() {
    QAccessible::installFactory(interfaceFor);
}

}  // namespace korvix
