/*
 * Answers settings requests by forwarding each one to the core through a client made for that
 * call. A method awaits client(), which awaits m_connection() and wraps the result in a
 * CoreClient, and then awaits the matching call on it. Nothing is cached here, and a failure in
 * either step reaches the caller as an exception.
 */
#include "DodiZavudiKit/CoreSettingsBackend.h"

namespace DodiZavudiKit {

// The connection is asked for on every call instead of being stored, so a request uses whatever
// m_connection() yields at that moment.
QCoro::Task<CoreClient> CoreSettingsBackend::client() const { co_return CoreClient(co_await m_connection()); }

QCoro::Task<SettingsSnapshot> CoreSettingsBackend::snapshot(Timeout timeout)
{
    // Kept as a named local so that the client lives in the coroutine frame until the answer has
    // arrived.
    const CoreClient core = co_await client();
    co_return co_await core.snapshot(timeout);
}

QCoro::Task<ActionResult> CoreSettingsBackend::action(QString name, std::optional<JSONValue> payload, FolderChoice folder,
                                                      Timeout timeout)
{
    const CoreClient core = co_await client();
    // The arguments stay in this coroutine's frame until the call completes, so they remain valid
    // even where the client takes them by reference.
    co_return co_await core.action(name, payload, folder, timeout);
}

QCoro::Task<ActionResult> CoreSettingsBackend::withingsComplete(QString url, Timeout timeout)
{
    const CoreClient core = co_await client();
    co_return co_await core.withingsComplete(url, timeout);
}

QCoro::Task<UnitsState> CoreSettingsBackend::units(MacUnitDefaults mac, Timeout timeout)
{
    const CoreClient core = co_await client();
    co_return co_await core.units(mac, timeout);
}

QCoro::Task<UnitsState> CoreSettingsBackend::setUnits(MacUnitDefaults mac, UnitChoices choices, Timeout timeout)
{
    const CoreClient core = co_await client();
    co_return co_await core.setUnits(mac, choices, timeout);
}

QCoro::Task<ProfileFields> CoreSettingsBackend::profile(Timeout timeout)
{
    const CoreClient core = co_await client();
    co_return co_await core.profile(timeout);
}

QCoro::Task<ProfileFields> CoreSettingsBackend::setProfile(ManualProfilePatch patch, Timeout timeout)
{
    const CoreClient core = co_await client();
    co_return co_await core.setProfile(patch, timeout);
}

QCoro::Task<ProfileParseResult> CoreSettingsBackend::parseProfile(ProfileNumberField field, QString input,
                                                                  HeightUnit heightUnit, Timeout timeout)
{
    const CoreClient core = co_await client();
    co_return co_await core.parseProfile(field, input, heightUnit, timeout);
}

QCoro::Task<DashboardLayout> CoreSettingsBackend::layout(Timeout timeout)
{
    const CoreClient core = co_await client();
    co_return co_await core.layout(timeout);
}

QCoro::Task<DashboardLayout> CoreSettingsBackend::setLayout(DashboardLayout layout, Timeout timeout)
{
    const CoreClient core = co_await client();
    co_return co_await core.setLayout(layout, timeout);
}

QCoro::Task<LocaleResult> CoreSettingsBackend::setLocale(QString preference, Timeout timeout)
{
    const CoreClient core = co_await client();
    co_return co_await core.setLocale(preference, timeout);
}

QCoro::Task<SettingsGuide> CoreSettingsBackend::guide(Timeout timeout)
{
    const CoreClient core = co_await client();
    co_return co_await core.guide(timeout);
}

QCoro::Task<QString> CoreSettingsBackend::resolvedLocale(Timeout timeout)
{
    const CoreClient core = co_await client();
    co_return co_await core.resolvedLocale(timeout);
}

QCoro::Task<Messages> CoreSettingsBackend::messages(QString locale)
{
    const CoreClient core = co_await client();
    // The only request here without a timeout parameter, so the caller cannot set a limit.
    co_return co_await core.messages(locale);
}

} // namespace DodiZavudiKit
