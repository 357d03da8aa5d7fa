/*
 * Builds the JSON parameter objects for the settings, profile, unit, locale and backup calls. Most
 * of the functions write their arguments into one flat object under fixed keys; the action
 * parameters are encoded by SettingsActionParams instead.
 */
#include "DodiZavudiKit/Backends/Methods/SettingsMethods.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit::CoreMethods {

JSONValue actionParams(const QString& name, const std::optional<JSONValue>& payload, const FolderChoice& folder)
{
    return SettingsActionParams{name, payload, folder}.encode();
}

// A snapshot is the action named "snapshot" with neither payload nor folder.
JSONValue snapshotParams() { return actionParams(u"snapshot"_s, std::nullopt, std::nullopt); }

JSONValue withingsParams(const QString& url) { return ObjectWriter().always(u"url"_s, url).value(); }

JSONValue unitsParams(const MacUnitDefaults& mac) { return ObjectWriter().always(u"mac"_s, mac).value(); }

JSONValue setUnitsParams(const MacUnitDefaults& mac, const UnitChoices& choices)
{
    return ObjectWriter().always(u"mac"_s, mac).always(u"choices"_s, choices).value();
}

// The input goes out as typed, without being parsed here, and the height unit goes along whichever
// field is meant.
JSONValue parseProfileParams(ProfileNumberField field, const QString& input, HeightUnit heightUnit)
{
    return ObjectWriter()
        .always(u"field"_s, field)
        .always(u"input"_s, input)
        .always(u"heightUnit"_s, heightUnit)
        .value();
}

JSONValue localeParams(const QString& preference) { return ObjectWriter().always(u"preference"_s, preference).value(); }

JSONValue backupParams(const QString& path, const QString& password)
{
    return ObjectWriter().always(u"path"_s, path).always(u"password"_s, password).value();
}

} // namespace DodiZavudiKit::CoreMethods
