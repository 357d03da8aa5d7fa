#pragma once

#include "BramwickLink/Sibling/LinkSiblingClient.h"
#include "BramwickTokens/FamilyApp.h"

#include <optional>

namespace DodiZavudiApp {

// The client towards the other family apps' sockets as the orbit and the day band use it: this app's
// identity and version, the build's trust policy, the user's home and temporary folder.
struct SiblingLinkClient {
    static BramwickLink::LinkSiblingClient make();
    // The family directory's member of an app; none for an app the directory does not list.
    static std::optional<BramwickLinkCore::LinkFamilyMember> member(BramwickTokens::FamilyApp app);
};

} // namespace DodiZavudiApp
