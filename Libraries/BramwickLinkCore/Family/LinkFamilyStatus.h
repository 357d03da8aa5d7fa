#pragma once

#include "BramwickLinkCore/JSON/JSONValue.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace BramwickLinkCore {

// Whether an app wants the user's attention, with one short line.
struct LinkFamilyStatus {
    static constexpr qsizetype maxSummaryLength = 80;
    // The line lands in this app's layout; one character may carry any number of combining marks.
    static constexpr qsizetype maxSummaryBytes = 320;

    bool attention = false;
    std::optional<QString> summary;

    bool operator==(const LinkFamilyStatus&) const = default;

    JSONValue toJSON() const;
    static LinkFamilyStatus fromJSON(const JSONValue& value);
    static LinkFamilyStatus cleaned(const LinkFamilyStatus& status);
};

// What an app implements to serve its status; asking cannot fail.
class LinkFamilyStatusProvider {
public:
    virtual ~LinkFamilyStatusProvider() = default;
    virtual QString appID() const = 0;
    virtual QString appVersion() const = 0;
    virtual QCoro::Task<LinkFamilyStatus> familyStatus(QString locale) = 0;
};

} // namespace BramwickLinkCore
