/*
 * Answers assistive technology for a family pop-up out of the live widget: nothing is cached, so
 * name, value, open state and actions reflect the picker at the moment of the call. The installer
 * ties the interface to the picker class through the shared accessible factory.
 */
#include "BramwickUI/Family/FamilyPickerAccessible.h"

#include "BramwickUI/AccessibleFactory.h"
#include "BramwickUI/Family/FamilyPicker.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>

namespace BramwickUI {

namespace {

class FamilyPickerAccessible : public QAccessibleWidget {
public:
    explicit FamilyPickerAccessible(FamilyPicker* picker) : QAccessibleWidget(picker, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return picker()->currentText();
        const QString text = QAccessibleWidget::text(t);
        // A picker without an accessible name falls back to its current choice, so name and value
        // then read the same.
        return t == QAccessible::Name && text.isEmpty() ? picker()->currentText() : text;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = picker()->view()->isVisible();
        return s;
    }

    // The open list, as Qt's own combo box interface has it.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        // Index 0 is the only valid one; indexOfChild mirrors this and gives -1 for null or for
        // any other object.
        return index == 0 ? QAccessible::queryAccessibleInterface(picker()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == picker()->view() ? 0 : -1;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& name) override
    {
        // Both actions toggle: they close an open list and open a closed one. Other names are
        // ignored.
        if (name != showMenuAction() && name != pressAction())
            return;
        if (picker()->view()->isVisible())
            picker()->hidePopup();
        else
            picker()->showPopup();
    }

private:
    FamilyPicker* picker() const { return static_cast<FamilyPicker*>(widget()); }
};

} // namespace

void installFamilyPickerAccessible() { installAccessibleFactory<FamilyPicker, FamilyPickerAccessible>(); }

} // namespace BramwickUI
