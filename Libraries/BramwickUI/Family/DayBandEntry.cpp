/*
 * Builds an entry's one-line text and a copy stripped of its private fields.
 */
#include "BramwickUI/Family/DayBandEntry.h"

#include <QStringList>

namespace BramwickUI {

QString DayBandEntry::tip(const QString& appName) const
{
    using BramwickUICore::DayBandKind;
    const QString separator = QStringLiteral(" \u00B7 ");
    // An empty detail counts as none, so the line never shows two separators with nothing between
    // them.
    if (detail && !detail->isEmpty()) {
        // A meeting's or a payment's detail says more than its title.
        if (kind == DayBandKind::meeting || kind == DayBandKind::payment)
            return QStringList{*detail, appName}.join(separator);
        return QStringList{title, *detail, appName}.join(separator);
    }
    return QStringList{title, appName}.join(separator);
}

DayBandEntry DayBandEntry::withoutPrivateFields() const
{
    // Only the copy is stripped; app, kind, times and title carry over.
    DayBandEntry copy = *this;
    copy.id.reset();
    copy.detail.reset();
    copy.open.reset();
    return copy;
}

} // namespace BramwickUI
