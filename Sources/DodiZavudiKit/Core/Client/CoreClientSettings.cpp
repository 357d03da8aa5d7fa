#include "DodiZavudiKit/Core/Client/CoreClient.h"

namespace DodiZavudiKit {

QCoro::Task<ActionResult> CoreClient::action(QString name, std::optional<JSONValue> payload, FolderChoice folder,
                                             Timeout timeout) const
{
    return request<ActionResult>(QStringLiteral("settings.action"),
                                 SettingsActionParams{std::move(name), std::move(payload), std::move(folder)}.encode(),
                                 timeout);
}

QCoro::Task<SettingsSnapshot> CoreClient::snapshot(Timeout timeout) const
{
    return request<SettingsSnapshot>(QStringLiteral("settings.action"),
                                     SettingsActionParams{QStringLiteral("snapshot"), std::nullopt, std::nullopt}.encode(),
                                     timeout);
}

QCoro::Task<ActionResult> CoreClient::withingsComplete(QString url, Timeout timeout) const
{
    return request<ActionResult>(QStringLiteral("withings.complete"),
                                 ObjectWriter().always(QStringLiteral("url"), url).value(), timeout);
}

QCoro::Task<UnitsState> CoreClient::units(MacUnitDefaults mac, Timeout timeout) const
{
    return request<UnitsState>(QStringLiteral("units.get"), ObjectWriter().always(QStringLiteral("mac"), mac).value(),
                               timeout);
}

QCoro::Task<UnitsState> CoreClient::setUnits(MacUnitDefaults mac, UnitChoices choices, Timeout timeout) const
{
    return request<UnitsState>(
        QStringLiteral("units.set"),
        ObjectWriter().always(QStringLiteral("mac"), mac).always(QStringLiteral("choices"), choices).value(), timeout);
}

QCoro::Task<ProfileFields> CoreClient::profile(Timeout timeout) const
{
    return request<ProfileFields>(QStringLiteral("profile.get"), JSONValue::Object(), timeout);
}

QCoro::Task<ProfileFields> CoreClient::setProfile(ManualProfilePatch patch, Timeout timeout) const
{
    return request<ProfileFields>(QStringLiteral("profile.set"), patch.encode(), timeout);
}

QCoro::Task<ProfileParseResult> CoreClient::parseProfile(ProfileNumberField field, QString input, HeightUnit heightUnit,
                                                         Timeout timeout) const
{
    return request<ProfileParseResult>(QStringLiteral("profile.parse"),
                                       ObjectWriter()
                                           .always(QStringLiteral("field"), field)
                                           .always(QStringLiteral("input"), input)
                                           .always(QStringLiteral("heightUnit"), heightUnit)
                                           .value(),
                                       timeout);
}

QCoro::Task<DashboardLayout> CoreClient::layout(Timeout timeout) const
{
    return request<DashboardLayout>(QStringLiteral("layout.get"), JSONValue::Object(), timeout);
}

QCoro::Task<DashboardLayout> CoreClient::setLayout(DashboardLayout layout, Timeout timeout) const
{
    return request<DashboardLayout>(QStringLiteral("layout.set"), layout.encode(), timeout);
}

QCoro::Task<LocaleResult> CoreClient::setLocale(QString preference, Timeout timeout) const
{
    return request<LocaleResult>(QStringLiteral("locale.set"),
                                 ObjectWriter().always(QStringLiteral("preference"), preference).value(), timeout);
}

QCoro::Task<void> CoreClient::welcomeDone(Timeout timeout) const
{
    return completion(request<bool>(QStringLiteral("welcome.done"), JSONValue::Object(), timeout,
                                    memberOfAnswer<bool>(QStringLiteral("welcomed"))));
}

QCoro::Task<SettingsGuide> CoreClient::guide(Timeout timeout) const
{
    return request<SettingsGuide>(QStringLiteral("settings.guide"), JSONValue::Object(), timeout);
}

QCoro::Task<LumoOrigin> CoreClient::lumoOrigin(Timeout timeout) const
{
    return request<LumoOrigin>(QStringLiteral("onboarding.lumoOrigin"), JSONValue::Object(), timeout);
}

namespace {

JSONValue backupParams(const QString& path, const QString& password)
{
    return ObjectWriter().always(QStringLiteral("path"), path).always(QStringLiteral("password"), password).value();
}

} // namespace

QCoro::Task<void> CoreClient::backupCreate(QString path, QString password) const
{
    return completion(request<bool>(QStringLiteral("backup.create"), backupParams(path, password), backupTimeout,
                                    memberOfAnswer<bool>(QStringLiteral("ok"))));
}

QCoro::Task<qint64> CoreClient::backupRestore(QString path, QString password) const
{
    return request<qint64>(QStringLiteral("backup.restore"), backupParams(path, password), backupTimeout,
                           memberOfAnswer<qint64>(QStringLiteral("measurements")));
}

} // namespace DodiZavudiKit
