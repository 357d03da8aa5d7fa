#pragma once

#include <QVariantMap>

namespace DodiZavudiKit {

// Whether this build is set up for updates: it names an update feed and the key that signs updates.
struct UpdateSupport {
    static bool isConfigured(const QVariantMap& info);
};

// Background checks wait while the family's assistant app announces that it handles updates; a check
// the user starts is always allowed.
struct UpdateGate {
    static bool mayCheckInBackground(bool markerActive) { return !markerActive; }
};

} // namespace DodiZavudiKit
