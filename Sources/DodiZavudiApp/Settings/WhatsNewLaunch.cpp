/*
 * Ties the bundle's short version to the tracker that remembers which release notes were seen. The
 * lookup and the dismissal both go through currentVersion, so they judge the same version string,
 * and a bundle without one leaves the defaults untouched on both paths.
 */
#include "DodiZavudiApp/Settings/WhatsNewLaunch.h"

#include "Platform/BundleInfo.h"

namespace DodiZavudiApp::WhatsNewLaunch {

namespace {
const QString shortVersionKey = QStringLiteral("CFBundleShortVersionString");
}

std::optional<QString> currentVersion(const Platform::BundleInfo& bundle) { return bundle.string(shortVersionKey); }

std::optional<QString> currentVersion() { return currentVersion(Platform::BundleInfo::main()); }

std::optional<DodiZavudiKit::WhatsNewEntry> unseen(Platform::Defaults& defaults, const Platform::BundleInfo& bundle)
{
    const std::optional<QString> current = currentVersion(bundle);
    if (!current)
        return std::nullopt;
    // Reached only with a version in hand; the optional is unwrapped here because the tracker
    // compares against a plain string.
    return DodiZavudiKit::WhatsNewTracker(defaults).unseen(DodiZavudiKit::WhatsNew::load(bundle.resourcesPath()),
                                                           *current);
}

std::optional<DodiZavudiKit::WhatsNewEntry> unseen(Platform::Defaults& defaults)
{
    return unseen(defaults, Platform::BundleInfo::main());
}

void markSeen(Platform::Defaults& defaults, const Platform::BundleInfo& bundle)
{
    if (const std::optional<QString> current = currentVersion(bundle))
        DodiZavudiKit::WhatsNewTracker(defaults).markSeen(*current);
}

} // namespace DodiZavudiApp::WhatsNewLaunch
