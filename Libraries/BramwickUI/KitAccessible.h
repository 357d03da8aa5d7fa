#pragma once

#include <QAccessible>
#include <QString>

namespace BramwickUI {

// What a kit widget tells assistive technology beyond its accessible name: its role, a value text and
// states such as selected or checked. Kit widgets inherit it next to QWidget.
class KitAccessible {
public:
    KitAccessible();
    virtual ~KitAccessible() = default;

    virtual QAccessible::Role accessibleRole() const = 0;
    virtual QString accessibleValue() const { return {}; }
    virtual void addAccessibleState(QAccessible::State&) const {}
    // Decorations (the wash, the logo, the status dot) stay out of the accessibility tree.
    virtual bool accessibleHidden() const { return false; }
    // Runs the press action; false when the widget has none.
    virtual bool accessiblePress() { return false; }
    // Adjustable widgets answer assistive increase (+1) and decrease (-1).
    virtual bool accessibleAdjustable() const { return false; }
    virtual void accessibleAdjust(int) {}
    // An interface of the widget's own in place of the kit's; none keeps the kit's.
    virtual QAccessibleInterface* ownAccessibleInterface() { return nullptr; }
};

} // namespace BramwickUI
