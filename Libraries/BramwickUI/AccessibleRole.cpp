/*
 * Overrides the accessible role of single widgets through a dynamic property and one shared
 * factory. setAccessibleRole() stores the role on the widget, and the factory reads it when Qt
 * asks for an interface.
 */
#include "BramwickUI/AccessibleRole.h"

#include <QAccessibleWidget>
#include <QLabel>

namespace BramwickUI {

namespace {

const char* const roleProperty = "bramwickAccessibleRole";

class RoledAccessible : public QAccessibleWidget {
public:
    RoledAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        // The label's text only fills in for an empty name, so an accessible name set on the
        // widget wins.
        if (t == QAccessible::Name && text.isEmpty())
            if (const auto* label = qobject_cast<const QLabel*>(widget()))
                text = label->text();
        return text;
    }
};

QAccessibleInterface* roledFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    // Widgets without the property get null, which lets Qt go on to its other factories.
    const QVariant role = widget->property(roleProperty);
    return role.isValid() ? new RoledAccessible(widget, QAccessible::Role(role.toInt())) : nullptr;
}

} // namespace

void setAccessibleRole(QWidget* widget, QAccessible::Role role)
{
    static const bool installed = (QAccessible::installFactory(roledFactory), true);
    Q_UNUSED(installed);
    // Must be stored before the query below, because the factory reads it while making the
    // interface.
    widget->setProperty(roleProperty, int(role));
    // A label announcing its first text may have had Qt's own interface made already: it goes, so the
    // next question gets this one.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget); made && made->role() != role)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace BramwickUI
