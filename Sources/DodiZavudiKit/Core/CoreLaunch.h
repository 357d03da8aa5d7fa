#pragma once

#include "DodiZavudiKit/Core/KeyLaunchPlan.h"

#include <QString>

#include <functional>

namespace DodiZavudiKit {

// How to launch the core: the runtime, its script, the folders and flags it is given, and where the
// shared data key comes from (no function: no data-key line).
struct CoreLaunch {
    QString nodeURL;
    QString scriptURL;
    QString userData;
    QString appData;
    QString systemLocale;
    QString appVersion;
    bool migrateLegacy = false;
    bool urlScheme = false;
    bool isolatedDataRoot = false;
    // Called at every launch, before the core reads anything; may block on the keychain.
    std::function<KeyLaunchPlan::Decision()> dataKey;
};

} // namespace DodiZavudiKit
