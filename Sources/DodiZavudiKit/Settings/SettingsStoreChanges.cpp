/*
 * Sends changes of units, profile, layout and language to the core and takes the core's answer as
 * the new state. A failed change ends in an error notice, and what the core holds is then reloaded
 * where the shown state may differ from it. These changes neither test nor set busy, so they can
 * run beside a named action. parseProfile() is the exception: it changes no state and lets its
 * failure reach the caller.
 */
#include "DodiZavudiKit/Foundation/CallLimits.h"
#include "DodiZavudiKit/Settings/SettingsStore.h"
#include "DodiZavudiKit/Settings/SettingsStoreAttempt.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

QCoro::Task<> SettingsStore::setUnits(UnitChoices choices)
{
    QPointer self(this);
    const std::shared_ptr<SettingsBackend> backend = m_backend;
    Attempt<UnitsState> answer =
        co_await attempt(backend->setUnits(m_macUnits(), std::move(choices), CallLimits::quickCall));
    if (!self)
        co_return;
    // A failure leaves the old units in place; the profile is reloaded in either case.
    if (answer)
        assign(this, m_units, std::move(answer.value), &SettingsStore::unitsChanged);
    else
        setNotice(text(u"health.units.saveFailed"_s), true);
    // The profile's display texts carry the units.
    co_await reloadProfile();
}

QCoro::Task<> SettingsStore::setProfile(ManualProfilePatch patch) { co_await saveProfile(std::move(patch)); }

QCoro::Task<bool> SettingsStore::saveProfile(ManualProfilePatch patch)
{
    QPointer self(this);
    const std::shared_ptr<SettingsBackend> backend = m_backend;
    Attempt<ProfileFields> answer = co_await attempt(backend->setProfile(std::move(patch), CallLimits::quickCall));
    if (!self)
        co_return false;
    if (answer) {
        assign(this, m_profile, std::move(answer.value), &SettingsStore::profileChanged);
        co_return true;
    }
    // The snapshot has to come first, because sharedStateText() below reads the shared-store state
    // from it.
    co_await reloadSnapshot();
    if (!self)
        co_return false;
    // The fresh shared-store state explains the failure, whatever the failure was.
    setNotice(sharedStateText(), true);
    co_await reloadProfile();
    co_return false;
}

QCoro::Task<ProfileParseResult> SettingsStore::parseProfile(ProfileNumberField field, QString input)
{
    const std::shared_ptr<SettingsBackend> backend = m_backend;
    // Awaited without attempt(), so the exception passes to the caller; commitProfile() wraps the
    // call itself. The input is read in the height unit currently in force.
    co_return co_await backend->parseProfile(field, std::move(input), heightUnit(), CallLimits::quickCall);
}

QCoro::Task<> SettingsStore::setLayout(DashboardLayout layout)
{
    // Shown before the core has answered, so a moved or hidden section reacts at once. The answer
    // then replaces this value, and after a failure reloadLayout() fetches the core's layout in
    // its place.
    assign(this, m_layout, std::optional(layout), &SettingsStore::layoutChanged);
    QPointer self(this);
    const std::shared_ptr<SettingsBackend> backend = m_backend;
    Attempt<DashboardLayout> answer = co_await attempt(backend->setLayout(std::move(layout), CallLimits::quickCall));
    if (!self)
        co_return;
    if (answer) {
        assign(this, m_layout, std::move(answer.value), &SettingsStore::layoutChanged);
        co_return;
    }
    setNotice(errorText(answer.error), true);
    co_await reloadLayout();
}

QCoro::Task<> SettingsStore::setLocale(QString preference)
{
    QPointer self(this);
    const std::shared_ptr<SettingsBackend> backend = m_backend;
    const Attempt<LocaleResult> locale =
        co_await attempt(backend->setLocale(std::move(preference), CallLimits::quickCall));
    if (!self)
        co_return;
    if (!locale) {
        setNotice(errorText(locale.error), true);
    } else {
        // The language change takes two calls: the core first resolves the preference to a locale,
        // then delivers that locale's texts. If either fails, the old texts stay and the notice is
        // written in them.
        const Attempt<Messages> table = co_await attempt(backend->messages(locale->resolvedAppLocale));
        if (!self)
            co_return;
        if (!table) {
            setNotice(errorText(table.error), true);
        } else {
            setMessages(*table);
        }
    }
    // Unit defaults may follow the language.
    const QList<Reload> reloads{&SettingsStore::reloadUnits, &SettingsStore::reloadSnapshot,
                                &SettingsStore::reloadGuide, &SettingsStore::reloadProfile};
    // Also runs after a failure, since the core may have taken the preference even though its
    // texts could not be fetched.
    co_await reloadInTurn(reloads);
}

} // namespace DodiZavudiKit
