/*
 * Bridges kit widgets to Qt's accessibility. The first KitAccessible constructed installs
 * kitFactory. When Qt asks for an interface, the factory returns the widget's own one or wraps the
 * widget in KitAccessibleWidget, which takes role, value, extra states and actions from the
 * KitAccessible virtuals and leaves the rest to QAccessibleWidget.
 */
#include "BramwickUI/KitAccessible.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace BramwickUI {

namespace {

class KitAccessibleWidget : public QAccessibleWidget {
public:
    KitAccessibleWidget(QWidget* widget, KitAccessible* kit)
        : QAccessibleWidget(widget, kit->accessibleRole()), m_kit(kit)
    {
    }

    QAccessible::Role role() const override { return m_kit->accessibleRole(); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return m_kit->accessibleValue();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (m_kit->accessibleHidden())
            s.invisible = true;
        // Called last, so a widget's override can change the flags set above, invisible included.
        m_kit->addAccessibleState(s);
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (isPressable() && !names.contains(pressAction()))
            names.prepend(pressAction());
        if (m_kit->accessibleAdjustable())
            names << increaseAction() << decreaseAction();
        return names;
    }

    void doAction(const QString& name) override
    {
        // A press that returns false, or one on a disabled widget, falls through to
        // QAccessibleWidget.
        if (name == pressAction() && widget()->isEnabled() && m_kit->accessiblePress())
            return;
        if (m_kit->accessibleAdjustable() && (name == increaseAction() || name == decreaseAction())) {
            m_kit->accessibleAdjust(name == increaseAction() ? 1 : -1);
            return;
        }
        QAccessibleWidget::doAction(name);
    }

private:
    // Decides only what actionNames lists; doAction tries accessiblePress whatever the role.
    bool isPressable() const
    {
        const auto r = m_kit->accessibleRole();
        return r == QAccessible::Button || r == QAccessible::CheckBox || r == QAccessible::ButtonMenu ||
               r == QAccessible::PageTab || r == QAccessible::RadioButton || r == QAccessible::ListItem ||
               r == QAccessible::Link;
    }

    // Not owned: it is the same object as the widget, seen through its other base class.
    KitAccessible* m_kit;
};

QAccessibleInterface* kitFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    // KitAccessible is not a QObject, so dynamic_cast is needed to cross from the QWidget base to
    // it.
    if (auto* kit = dynamic_cast<KitAccessible*>(widget)) {
        if (QAccessibleInterface* own = kit->ownAccessibleInterface())
            return own;
        return new KitAccessibleWidget(widget, kit);
    }
    // Null leaves the object to Qt's other factories.
    return nullptr;
}

} // namespace

KitAccessible::KitAccessible()
{
    static const bool installed = [] {
        QAccessible::installFactory(kitFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace BramwickUI
