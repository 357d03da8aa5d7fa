/*
 * Holds the day band's German texts and the built-in app names, with a lookup that falls back to
 * the app's raw value.
 */
#include "BramwickUI/Family/DayBandStrings.h"

namespace BramwickUI {

using BramwickTokens::FamilyApp;

QString DayBandStrings::appName(FamilyApp app) const { return appNames.value(app, BramwickTokens::rawValue(app)); }

const QHash<FamilyApp, QString>& DayBandStrings::defaultAppNames()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const QHash<FamilyApp, QString> names{
        {FamilyApp::lumoChat, QStringLiteral("Lumo")},         {FamilyApp::dodiZavudi, QStringLiteral("Lumo Health")},
        {FamilyApp::backTrail, QStringLiteral("Backtrail")},   {FamilyApp::fennow, QStringLiteral("Fennow")},
        {FamilyApp::ledra, QStringLiteral("Ledra")},           {FamilyApp::horalind, QStringLiteral("Horalind")},
        {FamilyApp::fragmo, QStringLiteral("Fragmo")},         {FamilyApp::glimra, QStringLiteral("Glimra")},
        {FamilyApp::ranke, QStringLiteral("Ranke")},           {FamilyApp::steerhold, QStringLiteral("Steerhold")},
        {FamilyApp::parlow, QStringLiteral("Parlow")},
    };
    return names;
}

const DayBandStrings& DayBandStrings::german()
{
    // The texts are matched to the fields by position: today, yesterday, showYesterday, showToday,
    // then appNames. Two swapped texts would still compile.
    static const DayBandStrings strings{QStringLiteral("Heute"),
        QStringLiteral("Gestern"), QStringLiteral("Gestern zeigen"), QStringLiteral("Heute zeigen"), defaultAppNames()};
    return strings;
}

} // namespace BramwickUI
