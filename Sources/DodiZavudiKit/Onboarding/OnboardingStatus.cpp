/*
 * Derives from the settings which onboarding sources are set up. A folder counts as ready once the
 * settings store answers one, and the accounts are gathered by asking the store about each entry
 * of a fixed list. The result is a plain value, so two readings can be compared.
 */
#include "DodiZavudiKit/Onboarding/OnboardingStatus.h"

#include "DodiZavudiKit/Settings/SettingsStore.h"

namespace DodiZavudiKit {

const QList<SourceID>& OnboardingStatus::accountSources()
{
    static const QList<SourceID> sources{SourceID::ultrahuman,   SourceID::oura,  SourceID::withings,
                                         SourceID::strava,       SourceID::polar, SourceID::whoop,
                                         SourceID::intervals_icu};
    return sources;
}

OnboardingStatus OnboardingStatus::fromSettings(const SettingsStore& settings)
{
    OnboardingStatus status{settings.inboxFolder().has_value(), settings.workoutFolder().has_value(), {}};
    for (SourceID source : accountSources())
        if (settings.isConnected(source))
            status.accounts.insert(source);
    return status;
}

bool OnboardingStatus::isReady(OnboardingSource source) const
{
    switch (source) {
    case OnboardingSource::apple:
        return appleReady;
    case OnboardingSource::accounts:
        // One connected account is enough to make the whole accounts source ready.
        return !accounts.empty();
    case OnboardingSource::files:
        break;
    }
    return filesReady;
}

} // namespace DodiZavudiKit
