/*
 * Stores launch values in the injected defaults and reads them back on demand, holding no copy
 * itself. The defaults object is only referenced and must outlive this one.
 */
#include "DodiZavudiKit/App/Lifecycle/LaunchCache.h"

#include "Platform/Defaults.h"

namespace DodiZavudiKit {

void LaunchCache::remember(const QString& appearance, const QString& appLocale)
{
    m_defaults.setString(appearanceKey, appearance);
    m_defaults.setString(appLocaleKey, appLocale);
}

std::optional<QString> LaunchCache::appLocale() const { return m_defaults.string(appLocaleKey); }

std::optional<ResolvedAppearance> LaunchCache::appearance() const
{
    const auto stored = m_defaults.string(appearanceKey);
    // Nothing stored stays distinct from a stored value, so callers can tell a first start.
    return stored ? std::optional(resolvedAppearance(*stored)) : std::nullopt;
}

std::optional<SurfaceChoice> LaunchCache::surface() const
{
    const auto stored = m_defaults.string(appearanceKey);
    // The dark default applies only to unknown text, not to a missing entry.
    return stored ? std::optional(fromRaw<SurfaceChoice>(*stored).value_or(SurfaceChoice::dark)) : std::nullopt;
}

// Zero means that no version has been recorded yet.
qint64 LaunchCache::dataFixVersion() const { return m_defaults.integer(dataFixVersionKey).value_or(0); }

void LaunchCache::setDataFixVersion(qint64 version) { m_defaults.setInteger(dataFixVersionKey, version); }

} // namespace DodiZavudiKit
