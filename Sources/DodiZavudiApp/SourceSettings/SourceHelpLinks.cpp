/*
 * Supplies the fixed https addresses behind the source pages' help links. Each address is built by
 * a function that keeps no state, so the functions can be called in any order. The seven plain
 * ones return one address each, developerPage picks by source, and all() gathers both kinds into
 * one list.
 */
#include "DodiZavudiApp/SourceSettings/SourceHelpLinks.h"

namespace DodiZavudiApp {

using DodiZavudiKit::OwnClientSource;

QString SourceHelpLinks::appleShortcutsGuide()
{
    return QStringLiteral("https://support.apple.com/guide/shortcuts/welcome/ios");
}
QString SourceHelpLinks::withingsDeveloperPortal()
{
    return QStringLiteral("https://developer.withings.com/dashboard/");
}
QString SourceHelpLinks::withingsAccount() { return QStringLiteral("https://account.withings.com/"); }
QString SourceHelpLinks::stravaAPISettings() { return QStringLiteral("https://www.strava.com/settings/api"); }
QString SourceHelpLinks::ultrahumanPortal() { return QStringLiteral("https://vision.ultrahuman.com/"); }
QString SourceHelpLinks::ultrahumanPartnerAPI() { return QStringLiteral("https://partner.ultrahuman.com/docs"); }
QString SourceHelpLinks::intervalsSettings() { return QStringLiteral("https://intervals.icu/settings"); }

QString SourceHelpLinks::developerPage(OwnClientSource source)
{
    // The oura case leaves the switch and shares the final return, so the function yields an
    // address for any value it is given.
    switch (source) {
    case OwnClientSource::polar:
        return QStringLiteral("https://admin.polaraccesslink.com/");
    case OwnClientSource::whoop:
        return QStringLiteral("https://developer-dashboard.whoop.com/");
    case OwnClientSource::oura:
        break;
    }
    return QStringLiteral("https://cloud.ouraring.com/oauth/applications");
}

QStringList SourceHelpLinks::all()
{
    QStringList links{appleShortcutsGuide(), withingsDeveloperPortal(), withingsAccount(),  stravaAPISettings(),
                      ultrahumanPortal(),    ultrahumanPartnerAPI(),    intervalsSettings()};
    // Walking allCases means a source added to the enum enters this list without a change here,
    // though developerPage needs a case of its own or the new source gets Oura's address.
    for (const OwnClientSource source : DodiZavudiKit::allCases<OwnClientSource>())
        links.append(developerPage(source));
    return links;
}

} // namespace DodiZavudiApp
