/*
 * Writes the update answer as JSON; anything other than ok becomes a refusal with the reason
 * "busy", so a further enum value would need its own branch.
 */
#include "BramwickLinkCore/Protocol/LinkUpdate.h"

namespace BramwickLinkCore {

JSONValue toJSON(LinkUpdateAnswer answer)
{
    if (answer == LinkUpdateAnswer::ok)
        return JSONValue::Object{{QStringLiteral("ok"), true}};
    return JSONValue::Object{{QStringLiteral("ok"), false}, {QStringLiteral("reason"), "busy"}};
}

} // namespace BramwickLinkCore
