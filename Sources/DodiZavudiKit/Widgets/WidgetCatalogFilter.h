#pragma once

#include "DodiZavudiKit/Models/Dashboard/WidgetView.h"

namespace DodiZavudiKit {

// One heading of the widget catalogue with its widgets in the core's order.
struct WidgetCatalogGroup {
    QString group;
    QList<WidgetView> items;
    bool operator==(const WidgetCatalogGroup&) const = default;
};

// Narrows the catalogue to the widgets whose title contains the query, case ignored under the
// user's locale (an ICU locale name such as "tr_TR").
struct WidgetCatalogFilter {
    static QList<WidgetCatalogGroup> filter(const QList<WidgetCatalogGroup>& groups, const QString& query,
                                            const QString& locale);
    static QList<WidgetCatalogGroup> filter(const QList<WidgetCatalogGroup>& groups, const QString& query);
};

} // namespace DodiZavudiKit
