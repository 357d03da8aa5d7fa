#pragma once

#include <QAccessible>

namespace BramwickUI {

// Installs, once for each pair, the factory that gives every widget of the class `Widget` (and its
// subclasses) an interface of the class `Interface`, made from the widget.
template <typename Widget, typename Interface> void installAccessibleFactory()
{
    static const bool installed =
        (QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
             auto* widget = qobject_cast<Widget*>(object);
             return widget ? new Interface(widget) : nullptr;
         }),
         true);
    Q_UNUSED(installed);
}

} // namespace BramwickUI
