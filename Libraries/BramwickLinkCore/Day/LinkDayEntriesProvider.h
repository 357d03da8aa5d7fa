#pragma once

#include "BramwickLinkCore/Day/LinkDay.h"
#include "BramwickLinkCore/Day/LinkDayEntry.h"

#include <QCoro/QCoroTask>

namespace BramwickLinkCore {

// What an app implements to offer its day entries; asking cannot fail (no entries is an empty list).
class LinkDayEntriesProvider {
public:
    virtual ~LinkDayEntriesProvider() = default;
    virtual QString appID() const = 0;
    virtual QString appVersion() const = 0;
    virtual QCoro::Task<QList<LinkDayEntry>> dayEntries(LinkDay day) = 0;
};

} // namespace BramwickLinkCore
