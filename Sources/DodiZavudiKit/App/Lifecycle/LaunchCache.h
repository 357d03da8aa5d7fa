#pragma once

#include "DodiZavudiKit/Models/Settings/SettingsSnapshot.h"
#include "DodiZavudiKit/Models/Settings/SurfaceChoice.h"

#include <QString>

#include <optional>

namespace Platform {
class Defaults;
}

namespace DodiZavudiKit {

// Values kept between launches so the next start shows the right appearance and language before the
// core answers, and knows which data repair already ran.
class LaunchCache {
public:
    static inline const QString appearanceKey = QStringLiteral("launch.appearance");
    static inline const QString appLocaleKey = QStringLiteral("launch.appLocale");
    static inline const QString dataFixVersionKey = QStringLiteral("launch.dataFixVersion");

    explicit LaunchCache(Platform::Defaults& defaults) : m_defaults(defaults) {}

    void remember(const QString& appearance, const QString& appLocale);

    std::optional<QString> appLocale() const;
    std::optional<ResolvedAppearance> appearance() const;
    // The surface the stored appearance names; dark for any other text (such as "system").
    std::optional<SurfaceChoice> surface() const;

    qint64 dataFixVersion() const;
    void setDataFixVersion(qint64 version);

private:
    Platform::Defaults& m_defaults;
};

} // namespace DodiZavudiKit
