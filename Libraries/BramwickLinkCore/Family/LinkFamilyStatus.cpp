/*
 * Carries an app's attention flag and optional summary line to and from JSON, and tidies the line
 * for display. Neither conversion calls cleaned, so a caller that needs the limits kept must call
 * it.
 */
#include "BramwickLinkCore/Family/LinkFamilyStatus.h"

#include "BramwickLinkCore/Family/LinkSearchText.h"
#include "BramwickLinkCore/JSON/JSONDecoding.h"

namespace BramwickLinkCore {

JSONValue LinkFamilyStatus::toJSON() const
{
    JSONValue::Object members{{QStringLiteral("attention"), attention}};
    insertIfPresent(members, QStringLiteral("summary"), summary);
    return members;
}

LinkFamilyStatus LinkFamilyStatus::fromJSON(const JSONValue& value)
{
    const auto& members = JSONDecoding::object(value);
    return {JSONDecoding::requiredBool(members, QStringLiteral("attention")),
                                       JSONDecoding::optionalString(members, QStringLiteral("summary"))};
}

LinkFamilyStatus LinkFamilyStatus::cleaned(const LinkFamilyStatus& status)
{
    if (!status.summary)
        return status;
    // Trimming follows the cut, so leading spaces count towards the 80 characters. A summary with
    // nothing left becomes absent, not empty.
    const QString summary = LinkSearchText::bounded(*status.summary, maxSummaryLength, maxSummaryBytes).trimmed();
    return {status.attention, LinkSearchText::isBlank(summary) ? std::nullopt : std::optional(summary)};
}

} // namespace BramwickLinkCore
