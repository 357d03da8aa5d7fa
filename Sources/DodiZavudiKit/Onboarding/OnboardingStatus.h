#pragma once

#include "DodiZavudiKit/Foundation/SourceID.h"

#include <set>

namespace DodiZavudiKit {

class SettingsStore;

// The three data sources the onboarding walks through.
enum class OnboardingSource { apple, accounts, files };

template <> struct RawTexts<OnboardingSource> {
    static constexpr std::array<std::pair<OnboardingSource, std::u16string_view>, 3> table{{
        {OnboardingSource::apple, u"apple"},
        {OnboardingSource::accounts, u"accounts"},
        {OnboardingSource::files, u"files"},
    }};
};

// How far the onboarding's sources are set up: a Health inbox folder, a workouts folder, the
// connected online accounts.
struct OnboardingStatus {
    bool appleReady = false;
    bool filesReady = false;
    std::set<SourceID> accounts;

    bool operator==(const OnboardingStatus&) const = default;

    // The online accounts, in the order they are looked for; the other sources are never accounts.
    static const QList<SourceID>& accountSources();
    static OnboardingStatus fromSettings(const SettingsStore& settings);

    bool isReady(OnboardingSource source) const;
};

} // namespace DodiZavudiKit
