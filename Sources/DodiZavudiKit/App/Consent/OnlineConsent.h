#pragma once

#include <QString>

#include <optional>

namespace Platform {
class Defaults;
}

namespace DodiZavudiKit {

// Whether the user answered, either way, the one-time question about loading online extras.
struct OnlineConsent {
    static inline const QString key = QStringLiteral("onlineContentAnswered");

    static bool isAnswered(const Platform::Defaults& defaults);
    static void markAnswered(Platform::Defaults& defaults);
    static bool shouldAsk(const Platform::Defaults& defaults, const std::optional<QString>& extrasKey);
};

} // namespace DodiZavudiKit
