/*
 * Holds the fixed table of account tiles and decides where each goes and what it opens. The simple
 * and advanced lists are both filtered from that table by one predicate, so a tile lands on
 * exactly one of them for the same pair of flags and keeps its table order. The form choice is a
 * separate switch that also looks at whether the user has an own client.
 */
#include "DodiZavudiKit/Onboarding/OnboardingAccount.h"

#include "DodiZavudiKit/Models/Settings/SettingsSourceRules.h"

namespace DodiZavudiKit {

using namespace Qt::StringLiterals;

// The settings pages name the sources the same way.
QString OnboardingAccount::name(SourceID source) { return SettingsSourceRules::name(source); }

const QList<OnboardingAccount>& OnboardingAccount::all()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const QList<OnboardingAccount> tiles{
        {SourceID::ultrahuman, u"circle.circle"_s},
        {SourceID::oura, u"circle.dashed"_s},
        {SourceID::withings, u"scalemass"_s},
        {SourceID::strava, u"figure.run"_s},
        {SourceID::polar, u"heart.circle"_s},
        {SourceID::whoop, u"waveform.path.ecg"_s},
        {SourceID::intervals_icu, u"chart.line.uptrend.xyaxis"_s},
    };
    return tiles;
}

bool OnboardingAccount::isAdvanced(bool builtinWithings, bool builtinStrava) const
{
    switch (source) {
    case SourceID::oura:
    case SourceID::polar:
    case SourceID::whoop:
        return true;
    // Withings and Strava change lists with the core's clients: with builtinWithings false,
    // Withings moves to the advanced list.
    case SourceID::withings:
        return !builtinWithings;
    case SourceID::strava:
        return !builtinStrava;
    // Ultrahuman and Intervals.icu end up here and stay simple whatever the flags are.
    default:
        return false;
    }
}

QList<OnboardingAccount> OnboardingAccount::simpleTiles(bool builtinWithings, bool builtinStrava)
{
    QList<OnboardingAccount> tiles;
    for (const OnboardingAccount& tile : all())
        if (!tile.isAdvanced(builtinWithings, builtinStrava))
            tiles.append(tile);
    return tiles;
}

QList<OnboardingAccount> OnboardingAccount::advancedTiles(bool builtinWithings, bool builtinStrava)
{
    QList<OnboardingAccount> tiles;
    for (const OnboardingAccount& tile : all())
        if (tile.isAdvanced(builtinWithings, builtinStrava))
            tiles.append(tile);
    return tiles;
}

OnboardingAccountForm OnboardingAccountForms::form(SourceID source, bool builtinWithings, bool hasOwnClient)
{
    switch (source) {
    case SourceID::ultrahuman:
    case SourceID::intervals_icu:
        return OnboardingAccountForm::key;
    case SourceID::withings:
        // Either client is enough to sign in; the own client form comes up only when both are
        // absent.
        return builtinWithings || hasOwnClient ? OnboardingAccountForm::signIn : OnboardingAccountForm::ownClient;
    case SourceID::oura:
    case SourceID::polar:
    case SourceID::whoop:
        // No built-in client is considered for these three, so the own client alone decides.
        return hasOwnClient ? OnboardingAccountForm::signIn : OnboardingAccountForm::ownClient;
    default:
        return OnboardingAccountForm::signIn;
    }
}

} // namespace DodiZavudiKit
