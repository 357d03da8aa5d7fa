/*
 * Sends the settings, units, profile, layout, language, welcome, guide and backup calls. Each
 * function passes its arguments on unchanged and returns the core's decoded answer; nothing is
 * checked or cached here, so a reader and its setter agree only through the core.
 */
#include "DodiZavudiKit/Core/Client/CoreClient.h"

namespace DodiZavudiKit {

// The general entry for named actions: `sync` uses it with the name "sync" and neither a payload
// nor a folder.
QCoro::Task<ActionResult> CoreClient::action(QString name, std::optional<JSONValue> payload, FolderChoice folder,
                                             TimeLimit limit) const
{
    return call(CoreMethods::action, limit, name, payload, folder);
}

QCoro::Task<SettingsSnapshot> CoreClient::snapshot(TimeLimit limit) const { return call(CoreMethods::snapshot, limit); }

QCoro::Task<ActionResult> CoreClient::withingsComplete(QString url, TimeLimit limit) const
{
    return call(CoreMethods::withingsComplete, limit, url);
}

QCoro::Task<UnitsState> CoreClient::units(MacUnitDefaults mac, TimeLimit limit) const
{
    return call(CoreMethods::units, limit, mac);
}

QCoro::Task<UnitsState> CoreClient::setUnits(MacUnitDefaults mac, UnitChoices choices, TimeLimit limit) const
{
    // The Mac defaults go along with the choices, as they do when the units are only read.
    return call(CoreMethods::setUnits, limit, mac, choices);
}

QCoro::Task<ProfileFields> CoreClient::profile(TimeLimit limit) const { return call(CoreMethods::profile, limit); }

QCoro::Task<ProfileFields> CoreClient::setProfile(ManualProfilePatch patch, TimeLimit limit) const
{
    return call(CoreMethods::setProfile, limit, patch);
}

// The input travels as text together with its field and height unit, so reading the number is left
// to the core.
QCoro::Task<ProfileParseResult> CoreClient::parseProfile(ProfileNumberField field, QString input, HeightUnit heightUnit,
                                                         TimeLimit limit) const
{
    return call(CoreMethods::parseProfile, limit, field, input, heightUnit);
}

QCoro::Task<DashboardLayout> CoreClient::layout(TimeLimit limit) const { return call(CoreMethods::layout, limit); }

QCoro::Task<DashboardLayout> CoreClient::setLayout(DashboardLayout layout, TimeLimit limit) const
{
    return call(CoreMethods::setLayout, limit, layout);
}

QCoro::Task<LocaleResult> CoreClient::setLocale(QString preference, TimeLimit limit) const
{
    return call(CoreMethods::setLocale, limit, preference);
}

QCoro::Task<void> CoreClient::welcomeDone(TimeLimit limit) const { return call(CoreMethods::welcomeDone, limit); }

QCoro::Task<SettingsGuide> CoreClient::guide(TimeLimit limit) const { return call(CoreMethods::guide, limit); }

QCoro::Task<LumoOrigin> CoreClient::lumoOrigin(TimeLimit limit) const { return call(CoreMethods::lumoOrigin, limit); }

// Neither backup call takes a limit from the caller; the method description receives an empty one.
// Path and password are both QString, so a swapped pair would still compile.
QCoro::Task<void> CoreClient::backupCreate(QString path, QString password) const
{
    return call(CoreMethods::backupCreate, std::nullopt, path, password);
}

QCoro::Task<qint64> CoreClient::backupRestore(QString path, QString password) const
{
    return call(CoreMethods::backupRestore, std::nullopt, path, password);
}

} // namespace DodiZavudiKit
