/*
 * Decides from stored preferences whether the one-time question about online content is still due.
 */
#include "DodiZavudiKit/App/Consent/OnlineConsent.h"

#include "Platform/Defaults.h"

namespace DodiZavudiKit {

bool OnlineConsent::isAnswered(const Platform::Defaults& defaults) { return defaults.boolean(key).value_or(false); }

void OnlineConsent::markAnswered(Platform::Defaults& defaults) { defaults.setBoolean(key, true); }

// Once answered, it stays silent. Before that, either reason is enough: with no extras key and no
// stored route-map setting it still asks, and only switching the maps off ends that.
bool OnlineConsent::shouldAsk(const Platform::Defaults& defaults, const std::optional<QString>& extrasKey)
{
    if (isAnswered(defaults))
        return false;
    // Route-map backgrounds are on unless the user switched them off.
    const bool routeMaps = defaults.boolean(QStringLiteral("routeMapBackground")).value_or(true);
    return extrasKey.has_value() || routeMaps;
}

} // namespace DodiZavudiKit
