/*
 * Assembles link clients under this app's identity and looks up family apps in the standard
 * directory. HealthOrbitController both supplies the identifier used here and calls back in: its
 * live status client comes from make(), and select() finds the app to open through member().
 */
#include "DodiZavudiApp/Window/SiblingLinkClient.h"

#include "DodiZavudiApp/Window/HealthOrbitController.h"

#include "BramwickLinkCore/Files/LinkPaths.h"
#include "BramwickLinkCore/Protocol/TrustPolicy.h"
#include "DodiZavudiKit/App/Identity/AppInfo.h"
#include "Platform/BundleInfo.h"
#include "Platform/ExecutableTrust.h"

#include <QDir>

namespace DodiZavudiApp {

BramwickLink::LinkSiblingClient SiblingLinkClient::make()
{
    return BramwickLink::LinkSiblingClient(HealthOrbitController::ownBundleID(),
                                           DodiZavudiKit::AppInfo::current(Platform::BundleInfo::main()).version,
                                           BramwickLink::PeerVerifier(BramwickLinkCore::TrustPolicy::production(),
                                                                      Platform::ExecutableTrust::fromBundle()),
                                           QDir::homePath(), BramwickLinkCore::LinkPaths::fallbackDirectory());
}

std::optional<BramwickLinkCore::LinkFamilyMember> SiblingLinkClient::member(BramwickTokens::FamilyApp app)
{
    for (const auto& candidate : BramwickLinkCore::LinkFamilyDirectory::standard().apps()) {
        // Directory keys are compared with the app's raw value; the match is returned as a copy,
        // so the caller holds no reference into the directory.
        if (candidate.key == BramwickTokens::rawValue(app))
            return candidate;
    }
    return std::nullopt;
}

} // namespace DodiZavudiApp
