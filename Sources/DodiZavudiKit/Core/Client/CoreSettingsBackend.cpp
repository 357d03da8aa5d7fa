#include "DodiZavudiKit/Core/Client/CoreSettingsBackend.h"

namespace DodiZavudiKit {

QCoro::Task<CoreClient> CoreSettingsBackend::client() const { co_return CoreClient(co_await m_connection()); }

QCoro::Task<SettingsSnapshot> CoreSettingsBackend::snapshot(Timeout timeout)
{
    return onCore(&CoreClient::snapshot, timeout);
}

QCoro::Task<ActionResult> CoreSettingsBackend::action(QString name, std::optional<JSONValue> payload, FolderChoice folder,
                                                      Timeout timeout)
{
    return onCore(&CoreClient::action, name, payload, folder, timeout);
}

QCoro::Task<ActionResult> CoreSettingsBackend::withingsComplete(QString url, Timeout timeout)
{
    return onCore(&CoreClient::withingsComplete, url, timeout);
}

QCoro::Task<UnitsState> CoreSettingsBackend::units(MacUnitDefaults mac, Timeout timeout)
{
    return onCore(&CoreClient::units, mac, timeout);
}

QCoro::Task<UnitsState> CoreSettingsBackend::setUnits(MacUnitDefaults mac, UnitChoices choices, Timeout timeout)
{
    return onCore(&CoreClient::setUnits, mac, choices, timeout);
}

QCoro::Task<ProfileFields> CoreSettingsBackend::profile(Timeout timeout)
{
    return onCore(&CoreClient::profile, timeout);
}

QCoro::Task<ProfileFields> CoreSettingsBackend::setProfile(ManualProfilePatch patch, Timeout timeout)
{
    return onCore(&CoreClient::setProfile, patch, timeout);
}

QCoro::Task<ProfileParseResult> CoreSettingsBackend::parseProfile(ProfileNumberField field, QString input,
                                                                  HeightUnit heightUnit, Timeout timeout)
{
    return onCore(&CoreClient::parseProfile, field, input, heightUnit, timeout);
}

QCoro::Task<DashboardLayout> CoreSettingsBackend::layout(Timeout timeout)
{
    return onCore(&CoreClient::layout, timeout);
}

QCoro::Task<DashboardLayout> CoreSettingsBackend::setLayout(DashboardLayout layout, Timeout timeout)
{
    return onCore(&CoreClient::setLayout, layout, timeout);
}

QCoro::Task<LocaleResult> CoreSettingsBackend::setLocale(QString preference, Timeout timeout)
{
    return onCore(&CoreClient::setLocale, preference, timeout);
}

QCoro::Task<SettingsGuide> CoreSettingsBackend::guide(Timeout timeout)
{
    return onCore(&CoreClient::guide, timeout);
}

QCoro::Task<QString> CoreSettingsBackend::resolvedLocale(Timeout timeout)
{
    return onCore(&CoreClient::resolvedLocale, timeout);
}

QCoro::Task<Messages> CoreSettingsBackend::messages(QString locale)
{
    return onCore(&CoreClient::messages, locale);
}

} // namespace DodiZavudiKit
