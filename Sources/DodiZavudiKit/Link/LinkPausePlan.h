#pragma once

#include "BramwickLinkCore/Writer/WriterMode.h"

#include <optional>

namespace DodiZavudiKit {

// Who writes decides whether the core fetches by itself and whether this app syncs on its own.
struct LinkPausePlan {
    static bool corePaused(BramwickLinkCore::WriterMode writer) { return writer == BramwickLinkCore::WriterMode::lumo; }
    static bool shouldAutoSync(std::optional<BramwickLinkCore::WriterMode> writer, bool gateReady)
    {
        return writer == BramwickLinkCore::WriterMode::app && gateReady;
    }
};

} // namespace DodiZavudiKit
