/*
 * Describes the settings calls to the core as compile-time constants. Each CoreMethod joins the
 * method's name, a function that turns the arguments into JSON and a function that reads the
 * answer, with a time limit for the backup calls. The template's first type is what the caller
 * gets back and the others are the arguments, so they have to agree with the two functions given.
 */
#pragma once

#include "DodiZavudiKit/Backends/CoreClientModels.h"
#include "DodiZavudiKit/Backends/CoreMethod.h"
#include "DodiZavudiKit/Models/Settings/DashboardLayoutModels.h"
#include "DodiZavudiKit/Models/Settings/ProfileModels.h"
#include "DodiZavudiKit/Models/Settings/SettingsActionModels.h"
#include "DodiZavudiKit/Models/Settings/SettingsSnapshot.h"
#include "DodiZavudiKit/Models/Settings/UnitsModels.h"

namespace DodiZavudiKit::CoreMethods {

using namespace std::chrono_literals;

// Ten minutes, shared by backupCreate and backupRestore.
inline constexpr std::chrono::seconds backupLimit{600};

JSONValue actionParams(const QString& name, const std::optional<JSONValue>& payload, const FolderChoice& folder);
JSONValue snapshotParams();
JSONValue withingsParams(const QString& url);
JSONValue unitsParams(const MacUnitDefaults& mac);
JSONValue setUnitsParams(const MacUnitDefaults& mac, const UnitChoices& choices);
JSONValue parseProfileParams(ProfileNumberField field, const QString& input, HeightUnit heightUnit);
JSONValue localeParams(const QString& preference);
JSONValue backupParams(const QString& path, const QString& password);

inline constexpr CoreMethod<ActionResult, const QString&, const std::optional<JSONValue>&, const FolderChoice&> action{
    u"settings.action", &actionParams, &decodeValue<ActionResult>};
// Calls the same core method as action does. The action name written by snapshotParams() tells the
// two apart, and the answer is decoded as a SettingsSnapshot instead of an ActionResult.
inline constexpr CoreMethod<SettingsSnapshot> snapshot{u"settings.action", &snapshotParams,
                                                       &decodeValue<SettingsSnapshot>};
inline constexpr CoreMethod<ActionResult, const QString&> withingsComplete{u"withings.complete", &withingsParams,
                                                                           &decodeValue<ActionResult>};
inline constexpr CoreMethod<UnitsState, const MacUnitDefaults&> units{u"units.get", &unitsParams,
                                                                      &decodeValue<UnitsState>};
inline constexpr CoreMethod<UnitsState, const MacUnitDefaults&, const UnitChoices&> setUnits{
    u"units.set", &setUnitsParams, &decodeValue<UnitsState>};
inline constexpr CoreMethod<ProfileFields> profile{u"profile.get", &noParams, &decodeValue<ProfileFields>};
// The encoded patch is itself the parameter object, with no key around it, and the answer is read
// as ProfileFields just as for profile.
inline constexpr CoreMethod<ProfileFields, const ManualProfilePatch&> setProfile{
    u"profile.set", &encodeValue<ManualProfilePatch>, &decodeValue<ProfileFields>};
inline constexpr CoreMethod<ProfileParseResult, ProfileNumberField, const QString&, HeightUnit> parseProfile{
    u"profile.parse", &parseProfileParams, &decodeValue<ProfileParseResult>};
inline constexpr CoreMethod<DashboardLayout> layout{u"layout.get", &noParams, &decodeValue<DashboardLayout>};
// The layout as the core answered it.
inline constexpr CoreMethod<DashboardLayout, const DashboardLayout&> setLayout{
    u"layout.set", &encodeValue<DashboardLayout>, &decodeValue<DashboardLayout>};
inline constexpr CoreMethod<LocaleResult, const QString&> setLocale{u"locale.set", &localeParams,
                                                                    &decodeValue<LocaleResult>};
// The caller gets no value; the answer is only handed to requireMember for its "welcomed" member.
inline constexpr CoreMethod<void> welcomeDone{u"welcome.done", &noParams, &requireMember<bool, u"welcomed">};
inline constexpr CoreMethod<SettingsGuide> guide{u"settings.guide", &noParams, &decodeValue<SettingsGuide>};
inline constexpr CoreMethod<LumoOrigin> lumoOrigin{u"onboarding.lumoOrigin", &noParams, &decodeValue<LumoOrigin>};
// Uses the same parameters as backupRestore, path and password, but gives the caller no value,
// while the restore returns a number from its answer.
inline constexpr CoreMethod<void, const QString&, const QString&> backupCreate{
    u"backup.create", &backupParams, &requireMember<bool, u"ok">, backupLimit};
// The number of restored measurements.
inline constexpr CoreMethod<qint64, const QString&, const QString&> backupRestore{
    u"backup.restore", &backupParams, &answerMember<qint64, u"measurements">, backupLimit};

} // namespace DodiZavudiKit::CoreMethods
