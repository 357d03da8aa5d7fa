#pragma once

#include "DodiZavudiKit/App/Updates/WhatsNew.h"

#include <optional>

namespace Platform {
class BundleInfo;
class Defaults;
} // namespace Platform

namespace DodiZavudiApp {

// Which release notes to show at launch, from the bundle's "WhatsNew.json".
namespace WhatsNewLaunch {

// The bundle's short version; none disables the notes for the run.
std::optional<QString> currentVersion(const Platform::BundleInfo& bundle);
std::optional<QString> currentVersion();
// The entry this user has not seen yet. Whenever there is none, the running version counts as seen.
std::optional<DodiZavudiKit::WhatsNewEntry> unseen(Platform::Defaults& defaults, const Platform::BundleInfo& bundle);
std::optional<DodiZavudiKit::WhatsNewEntry> unseen(Platform::Defaults& defaults);
// The card's dismissal: the running version counts as seen.
void markSeen(Platform::Defaults& defaults, const Platform::BundleInfo& bundle);

} // namespace WhatsNewLaunch

} // namespace DodiZavudiApp
