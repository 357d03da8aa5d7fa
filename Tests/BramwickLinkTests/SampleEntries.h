#pragma once

#include "BramwickLinkCore/Day/LinkDayEntry.h"

namespace LinkTests {

// One night of sleep on 1 January 2026, with every text a sibling must not see.
inline BramwickLinkCore::LinkDayEntry sampleNight()
{
    BramwickLinkCore::LinkDayEntry entry;
    entry.id = QStringLiteral("sleep:1");
    entry.start = QDateTime(QDate(2026, 1, 1), QTime(1, 0), Qt::UTC);
    entry.end = QDateTime(QDate(2026, 1, 1), QTime(7, 0), Qt::UTC);
    entry.kind = BramwickLinkCore::LinkDayEntry::Kind::sleep;
    entry.title = QStringLiteral("Schlaf");
    entry.detail = QStringLiteral("6h00");
    return entry;
}

} // namespace LinkTests
