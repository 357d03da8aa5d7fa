/*
 * Keeps the settings window's state in step with the backend. Each part (snapshot, units, profile,
 * layout, guide, messages) has its own reload, and load() as well as the event handler chain these
 * one after another. Answers arrive through coroutines, so the store may be gone after any await;
 * the code holds a QPointer to itself and checks it before touching members again. A failed reload
 * keeps the earlier value. The text getters build their wording from the current messages and
 * snapshot.
 */
#include "DodiZavudiKit/Settings/SettingsStore.h"

#include "DodiZavudiKit/Foundation/CallLimits.h"
#include "DodiZavudiKit/Settings/SettingsStoreAttempt.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

namespace {

// Event data read as a model; none when it does not have the model's shape.
template <typename T> std::optional<T> decodeEventData(const JSONValue& data)
{
    // A decoding error becomes an empty result, so the event handler can reload or ignore the
    // event instead of failing.
    try {
        return decodeValue<T>(data);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<QString> eventKind(const JSONValue& data)
{
    const JSONValue::Object* object = data.ifObject();
    if (!object)
        return std::nullopt;
    // value() answers a copy: keep it alive while its text is read.
    const JSONValue member = object->value(u"kind"_s);
    const std::optional<JSONString> kind = member.ifString();
    return kind ? std::optional(kind->toString()) : std::nullopt;
}

std::optional<QString> nonEmpty(const std::optional<QString>& text)
{
    // An empty folder text counts as no folder, which is what the onboarding status relies on when
    // it tests has_value().
    return text && !text->isEmpty() ? text : std::nullopt;
}

} // namespace

// The clock in the setup is dereferenced here, so it must be present.
SettingsStore::SettingsStore(Setup setup, QObject* parent)
    : QObject(parent), m_messages(std::move(setup.messages)), m_backend(std::move(setup.backend)),
      m_host(std::move(setup.host)), m_appName(std::move(setup.appName)), m_builtinWithings(setup.builtinWithings),
      m_builtinStrava(setup.builtinStrava), m_copiedDuration(setup.copiedDuration),
      m_macUnits(std::move(setup.macUnits)), m_clock(*setup.clock), m_dataFolders(std::move(setup.dataFolders))
{
}

// Cancels the pending reset so that it does not run against a destroyed store.
SettingsStore::~SettingsStore() { m_copiedReset.cancel(); }

void SettingsStore::setDataFixRunning(bool running)
{
    assign(this, m_dataFixRunning, running, &SettingsStore::dataFixRunningChanged);
}

void SettingsStore::setLumoWrites(bool writes)
{
    assign(this, m_lumoWrites, writes, &SettingsStore::lumoWritesChanged);
}

std::optional<QString> SettingsStore::inboxFolder() const
{
    return settings() ? nonEmpty(settings()->healthInboxFolder) : std::nullopt;
}

std::optional<QString> SettingsStore::workoutFolder() const
{
    return settings() ? nonEmpty(settings()->healthWorkoutFolder) : std::nullopt;
}

std::optional<QString> SettingsStore::snapshotLoadError() const
{
    // A failed load is reported only while there is no snapshot at all; with an older one in place
    // the window goes on showing that.
    if (m_snapshot || !m_snapshotLoadFailed)
        return std::nullopt;
    return text(u"macos.error.generic"_s);
}

QString SettingsStore::text(const QString& key, const Messages::Values& values) const
{
    return m_messages.text(key, values, m_appName);
}

void SettingsStore::setSnapshot(SettingsSnapshot snapshot)
{
    // The progress is copied out first because the snapshot is moved away on the next line.
    std::optional<ImportProgress> progress = snapshot.importProgress;
    assign(this, m_snapshot, std::optional<SettingsSnapshot>(std::move(snapshot)), &SettingsStore::snapshotChanged);
    assign(this, m_snapshotLoadFailed, false, &SettingsStore::snapshotLoadFailedChanged);
    assign(this, m_importProgress, std::move(progress), &SettingsStore::importProgressChanged);
}

QCoro::Task<> SettingsStore::load()
{
    // The snapshot comes first, and each reload starts only after the one before it has finished.
    return reloadInTurn({&SettingsStore::reloadSnapshot, &SettingsStore::reloadUnits, &SettingsStore::reloadProfile,
                         &SettingsStore::reloadLayout, &SettingsStore::reloadGuide});
}

// The list is taken by value, so it lives in the coroutine's frame and stays valid across the
// awaits.
QCoro::Task<> SettingsStore::reloadInTurn(QList<Reload> reloads)
{
    QPointer self(this);
    for (const Reload reload : reloads) {
        // The store may have been destroyed while the previous reload was awaited, and calling a
        // member on it would then be invalid.
        if (!self)
            co_return;
        co_await (this->*reload)();
    }
}

// Shared tail of the simple reloads: awaits the request and stores the answer in the given member
// with its signal. On failure the member keeps its old value and no error flag is set, unlike in
// reloadSnapshot().
template <typename T>
QCoro::Task<> SettingsStore::reloadInto(QCoro::Task<T> request, std::optional<T> SettingsStore::*field,
                                        void (SettingsStore::*changed)())
{
    QPointer self(this);
    Attempt<T> answer = co_await attempt(std::move(request));
    if (self && answer)
        assign(this, this->*field, std::move(answer.value), changed);
}

QCoro::Task<> SettingsStore::reloadSnapshot()
{
    QPointer self(this);
    // The frame holds its own share of the backend, so the backend survives the call even if the
    // store does not.
    const std::shared_ptr<SettingsBackend> backend = m_backend;
    Attempt<SettingsSnapshot> answer = co_await attempt(backend->snapshot(CallLimits::quickCall));
    if (!self)
        co_return;
    if (answer)
        setSnapshot(std::move(*answer.value));
    else
        assign(this, m_snapshotLoadFailed, true, &SettingsStore::snapshotLoadFailedChanged);
}

QCoro::Task<> SettingsStore::reloadUnits()
{
    // m_macUnits is called anew on each reload, so the request carries the units it answers at
    // that moment.
    return reloadInto(m_backend->units(m_macUnits(), CallLimits::quickCall), &SettingsStore::m_units,
                      &SettingsStore::unitsChanged);
}

QCoro::Task<> SettingsStore::reloadProfile()
{
    return reloadInto(m_backend->profile(CallLimits::quickCall), &SettingsStore::m_profile,
                      &SettingsStore::profileChanged);
}

QCoro::Task<> SettingsStore::reloadLayout()
{
    return reloadInto(m_backend->layout(CallLimits::quickCall), &SettingsStore::m_layout,
                      &SettingsStore::layoutChanged);
}

QCoro::Task<> SettingsStore::reloadGuide()
{
    return reloadInto(m_backend->guide(CallLimits::quickCall), &SettingsStore::m_guide, &SettingsStore::guideChanged);
}

QCoro::Task<> SettingsStore::reloadMessages()
{
    QPointer self(this);
    const std::shared_ptr<SettingsBackend> backend = m_backend;
    // The locale is resolved first because the message table is requested for it; if either step
    // fails, the old messages stay.
    Attempt<QString> locale = co_await attempt(backend->resolvedLocale(CallLimits::quickCall));
    if (!self || !locale)
        co_return;
    Attempt<Messages> table = co_await attempt(backend->messages(*locale));
    if (!self || !table)
        co_return;
    setMessages(*table);
}

void SettingsStore::setMessages(const Messages& messages)
{
    // The member is set before the callback runs, so a callback that asks this store for a text
    // gets the new wording.
    assign(this, m_messages, messages, &SettingsStore::messagesChanged);
    if (m_onMessagesChanged)
        m_onMessagesChanged(messages);
}

QCoro::Task<> SettingsStore::handle(QString event, JSONValue data)
{
    QPointer self(this);
    if (event == u"health.dataChanged"_s) {
        co_await reloadSnapshot();
    } else if (event == u"settings.changed"_s) {
        // Copied before the reload, which replaces the settings it is read from; the comparison
        // further down needs the old value.
        const std::optional<QString> oldPreference =
            settings() ? std::optional<QString>(settings()->localePreference) : std::nullopt;
        co_await reloadSnapshot();
        if (!self)
            co_return;
        const std::optional<QString> kind = eventKind(data);
        // The units, language, profile and layout depend on the general settings, so this kind
        // reloads them; the profile kind needs only the profile. An event without a readable kind
        // stops after the snapshot.
        if (kind == u"settings"_s) {
            co_await reloadUnits();
            if (!self)
                co_return;
            // Without earlier settings there is nothing to compare, so the first load is not taken
            // for a change of language. If the snapshot reload failed, both values are the same
            // and nothing more is fetched here.
            if (oldPreference && settings() && settings()->localePreference != *oldPreference) {
                // The messages go first, so the snapshot and guide that follow are announced when
                // the new wording is already in place.
                const QList<Reload> languageReloads{&SettingsStore::reloadMessages, &SettingsStore::reloadSnapshot,
                                                    &SettingsStore::reloadGuide};
                co_await reloadInTurn(languageReloads);
                if (!self)
                    co_return;
            }
            co_await reloadProfile();
            if (!self)
                co_return;
            co_await reloadLayout();
        } else if (kind == u"profile"_s) {
            co_await reloadProfile();
        }
    } else if (event == u"layout.changed"_s) {
        // The event may carry the whole layout, which saves a request; data of another shape falls
        // back to asking the backend.
        if (std::optional<DashboardLayout> layout = decodeEventData<DashboardLayout>(data))
            assign(this, m_layout, std::move(layout), &SettingsStore::layoutChanged);
        else
            co_await reloadLayout();
    } else if (event == u"import.progress"_s) {
        std::optional<ImportProgress> progress = decodeEventData<ImportProgress>(data);
        if (!progress)
            co_return;
        // Read before the progress is moved into the member.
        const bool ended = progress->phase != ImportPhase::running;
        assign(this, m_importProgress, std::move(progress), &SettingsStore::importProgressChanged);
        // Any phase other than running means the import is over, so the snapshot is fetched again
        // to pick up its results.
        if (ended)
            co_await reloadSnapshot();
    }
}

bool SettingsStore::keyUnavailable() const
{
    // Tells apart the two kinds of lock: this one holds when the lock reason is unavailable, and
    // sharedStateText() then picks a different sentence.
    return m_snapshot && m_snapshot->sharedStoreState == SharedStoreState::locked &&
           m_snapshot->sharedLockReason == SharedLockReason::unavailable;
}

std::optional<QString> SettingsStore::sharedNotice() const
{
    // No notice is given for a missing snapshot or a store in order, although sharedStateText()
    // has a text for both.
    if (!m_snapshot || m_snapshot->sharedStoreState == SharedStoreState::ok)
        return std::nullopt;
    return sharedStateText();
}

QString SettingsStore::sharedStateText() const
{
    // A missing snapshot is treated as ok, so the plain note is shown until the first answer
    // arrives.
    const SharedStoreState state = m_snapshot ? m_snapshot->sharedStoreState : SharedStoreState::ok;
    switch (state) {
    case SharedStoreState::ok:
        return text(u"health.settings.shared.note"_s);
    case SharedStoreState::newer:
        return text(u"health.settings.shared.readOnly"_s);
    case SharedStoreState::locked:
        return text(keyUnavailable() ? u"health.settings.shared.unavailable"_s : u"health.settings.shared.locked"_s);
    default:
        // The remaining states form their key from their raw text, so a new state needs a message
        // under health.settings.shared. with that ending.
        return text(u"health.settings.shared."_s + rawValue(state));
    }
}

bool SettingsStore::showsSharedNote() const
{
    // A store in order gets the note only when the Lumo assistant is installed; any other state
    // shows it regardless.
    return m_snapshot && (m_snapshot->sharedStoreState != SharedStoreState::ok || m_snapshot->lumoAssistantInstalled);
}

} // namespace DodiZavudiKit
