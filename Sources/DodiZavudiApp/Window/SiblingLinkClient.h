#pragma once

#include "BramwickLink/Sibling/LinkSiblingClient.h"

namespace DodiZavudiApp {

// The client towards the other family apps' sockets as the orbit and the day band use it: this app's
// identity and version, the build's trust policy, the user's home and temporary folder.
struct SiblingLinkClient {
    static BramwickLink::LinkSiblingClient make();
};

} // namespace DodiZavudiApp
