/*
 * Answers the settings requests by handing a CoreMethods description, the limit and the arguments
 * to the caller and returning its task. The action, units, setLayout and settings descriptions are
 * the ones DashboardCalls uses, so a change to one of them reaches both backends. The caller is
 * the only state kept here.
 */
#pragma once

#include "DodiZavudiKit/Backends/Methods/SettingsMethods.h"
#include "DodiZavudiKit/Backends/Methods/StartupMethods.h"
#include "DodiZavudiKit/Backends/SettingsBackend.h"

namespace DodiZavudiKit {

// The settings backend's requirements as described core calls, each sent by `Caller` (see
// DashboardCalls) with the arguments and time limit unchanged.
template <typename Caller> class SettingsCalls : public SettingsBackend {
public:
    explicit SettingsCalls(Caller caller) : m_caller(std::move(caller)) {}

    QCoro::Task<SettingsSnapshot> snapshot(TimeLimit limit) override
    {
        // Uses another method than resolvedLocale below, which reads the smaller
        // CoreSettingsSnapshot.
        return m_caller.call(CoreMethods::snapshot, limit);
    }
    QCoro::Task<ActionResult> action(QString name, std::optional<JSONValue> payload, FolderChoice folder,
                                     TimeLimit limit) override
    {
        // Not a coroutine: the parameters end soon after the return, so the caller must have taken
        // what it needs from them before its call first suspends. The same goes for the other
        // methods here that pass arguments on.
        return m_caller.call(CoreMethods::action, limit, name, payload, folder);
    }
    QCoro::Task<ActionResult> withingsComplete(QString url, TimeLimit limit) override
    {
        return m_caller.call(CoreMethods::withingsComplete, limit, url);
    }
    QCoro::Task<UnitsState> units(MacUnitDefaults mac, TimeLimit limit) override
    {
        return m_caller.call(CoreMethods::units, limit, mac);
    }
    QCoro::Task<UnitsState> setUnits(MacUnitDefaults mac, UnitChoices choices, TimeLimit limit) override
    {
        return m_caller.call(CoreMethods::setUnits, limit, mac, choices);
    }
    QCoro::Task<ProfileFields> profile(TimeLimit limit) override { return m_caller.call(CoreMethods::profile, limit); }
    QCoro::Task<ProfileFields> setProfile(ManualProfilePatch patch, TimeLimit limit) override
    {
        return m_caller.call(CoreMethods::setProfile, limit, patch);
    }
    QCoro::Task<ProfileParseResult> parseProfile(ProfileNumberField field, QString input, HeightUnit heightUnit,
                                                 TimeLimit limit) override
    {
        // The input goes on just as it was given; nothing is parsed or checked on this side.
        return m_caller.call(CoreMethods::parseProfile, limit, field, input, heightUnit);
    }
    QCoro::Task<DashboardLayout> layout(TimeLimit limit) override { return m_caller.call(CoreMethods::layout, limit); }
    QCoro::Task<DashboardLayout> setLayout(DashboardLayout layout, TimeLimit limit) override
    {
        return m_caller.call(CoreMethods::setLayout, limit, layout);
    }
    QCoro::Task<LocaleResult> setLocale(QString preference, TimeLimit limit) override
    {
        return m_caller.call(CoreMethods::setLocale, limit, preference);
    }
    QCoro::Task<SettingsGuide> guide(TimeLimit limit) override { return m_caller.call(CoreMethods::guide, limit); }
    QCoro::Task<QString> resolvedLocale(TimeLimit limit) override
    {
        // Fetches the whole settings summary and keeps one text of it, so a summary that fails to
        // decode for another member fails this request too.
        return resolvedLocaleOf(m_caller.call(CoreMethods::settings, limit));
    }
    QCoro::Task<Messages> messages(QString locale) override
    {
        // The interface takes no limit for this request, so none is asked; a fixedLimit in the
        // method's description would still win.
        return m_caller.call(CoreMethods::messages, std::nullopt, locale);
    }

protected:
    Caller m_caller;
};

} // namespace DodiZavudiKit
