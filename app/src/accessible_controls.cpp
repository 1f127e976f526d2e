#include "accessible_controls.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QKeySequence>

namespace korvix {
namespace {

// A list that is not editable, as a screen reader sees it: a combo box named
// by what it chooses, with its entry as its value and its list as its one child.
class NamedListInterface : public QAccessibleWidget {
public:
    explicit NamedListInterface(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(list()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr && child->object() == list()->view() ? 0 : -1;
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
        if (list()->view()->isVisible()) {
            list()->hidePopup();
        } else {
            list()->showPopup();
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QComboBox* list() const { return static_cast<QComboBox*>(widget()); }
};

// The list's items show its entry as the selected one also while it is closed,
// where a screen reader looks for the value of a combo box.
void selectEntryInItsList(QComboBox* list) {
    const auto select = [list](int index) {
        if (QItemSelectionModel* selection = list->view()->selectionModel()) {
            selection->setCurrentIndex(list->model()->index(index, list->modelColumn()),
                                       QItemSelectionModel::ClearAndSelect);
        }
    };
    QObject::connect(list, &QComboBox::currentIndexChanged, list, select);
    select(list->currentIndex());
}

QAccessibleInterface* interfaceFor(const QString& className, QObject* object) {
    if (className == QLatin1String("QComboBox")) {
        auto* list = qobject_cast<QComboBox*>(object);
        if (list == nullptr || list->isEditable() || list->accessibleName().isEmpty()) {
            return nullptr;
        }
        selectEntryInItsList(list);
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
