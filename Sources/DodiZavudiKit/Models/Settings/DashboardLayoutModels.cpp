/*
 * Reads and writes the user's section arrangement as JSON and builds the label key for a bests
 * window.
 */
#include "DodiZavudiKit/Models/Settings/DashboardLayoutModels.h"

namespace DodiZavudiKit {

DashboardLayout DashboardLayout::decode(const JSONValue& value)
{
    const ObjectReader reader(value);
    return {reader.required<QList<DashboardSectionID>>(
        QStringLiteral("order")), reader.required<QList<DashboardSectionID>>(QStringLiteral("hidden"))};
}

JSONValue DashboardLayout::encode() const
{
    // Both keys are written even for empty lists, because decode requires both.
    return ObjectWriter().always(QStringLiteral("order"), order).always(QStringLiteral("hidden"), hidden).value();
}

// For twelveMonths this gives macos.settings.bestsWindow.12m.
QString textKey(BestsWindowChoice choice) { return QStringLiteral("macos.settings.bestsWindow.") + rawValue(choice); }

} // namespace DodiZavudiKit
