#pragma once

#include "Platform/KeyToolRunner.h"

#include <QString>

#include <memory>

namespace DodiZavudiKit {

// What the core's script is started with. The key stays in SecretBytes until the host copies it into
// the script's Uint8Array.
struct JSCoreStart {
    QString userData;
    QString appData;
    QString systemLocaleTag;
    std::shared_ptr<const Platform::SecretBytes> dataKey; // none: there is no key
    bool dataKeyUnavailable = false;
};

} // namespace DodiZavudiKit
