/*
 * Builds the list of accessible children afresh from the area's current widgets on each query.
 * Count, lookup and index all use that one list, so they agree on the order even after a header is
 * set or removed.
 */
#include "BramwickUI/Layout/PinnedScrollAreaAccessible.h"

#include "BramwickUI/AccessibleFactory.h"
#include "BramwickUI/Layout/PinnedScrollArea.h"

#include <QAccessibleWidget>
#include <QScrollBar>

namespace BramwickUI {

namespace {

class PinnedScrollAreaAccessible : public QAccessibleWidget {
public:
    explicit PinnedScrollAreaAccessible(PinnedScrollArea* area) : QAccessibleWidget(area, QAccessible::Client) {}

    int childCount() const override { return int(childWidgets().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QWidgetList children = childWidgets();
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children.at(index))
                                                     : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // An object that is no widget casts to null, which is not in the list, so the answer is
        // -1.
        return child ? int(childWidgets().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }

private:
    QWidgetList childWidgets() const
    {
        const auto* area = static_cast<const PinnedScrollArea*>(widget());
        QWidgetList children;
        // Without a header the viewport moves from index 1 to 0.
        if (area->header())
            children.append(area->header());
        children.append(area->viewport());
        // The bar sits in a container of the area's own.
        if (QWidget* bars = area->verticalScrollBar()->parentWidget(); bars && bars != area)
            children.append(bars);
        return children;
    }
};

} // namespace

// Called by the constructor of PinnedScrollArea, so it runs once for each area made.
void installPinnedScrollAreaAccessible() { installAccessibleFactory<PinnedScrollArea, PinnedScrollAreaAccessible>(); }

} // namespace BramwickUI
