/*
 * Manages the connections to the data sources: sign-in, own clients, keys, disconnecting and
 * fetching. The queries combine m_busy with the flags in secrets(), and most actions go through
 * run(). m_connecting names the source being signed in to; connect() sets it, and connect() or a
 * successful cancelLogin() clears it. completeWithings() accepts a returning URL only while it
 * names Withings. Coroutines that use the store after a wait check a QPointer first, since the
 * store may have been destroyed meanwhile.
 */
#include "DodiZavudiKit/App/Identity/AppIdentity.h"
#include "DodiZavudiKit/Foundation/CallLimits.h"
#include "DodiZavudiKit/Settings/SettingsStore.h"
#include "DodiZavudiKit/Settings/SettingsStoreAttempt.h"

#include "Platform/SystemLog.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

namespace {

// Input of blanks alone counts as empty, so "  " cannot enable a save.
bool hasText(const QString& text) { return !text.trimmed().isEmpty(); }

} // namespace

bool SettingsStore::isConnected(SourceID source) const
{
    // Without secrets the source counts as not connected; the test also guards the dereference.
    return secrets() && SettingsSourceRules::isConnected(*secrets(), source);
}

bool SettingsStore::hasOwnClient(SourceID source) const
{
    return secrets() && SettingsSourceRules::hasOwnClient(*secrets(), source);
}

bool SettingsStore::canConnect(SourceID source) const
{
    if (m_busy)
        return false;
    // Withings is the one source that can sign in with a built-in client, so an own client is
    // optional when m_builtinWithings is set.
    if (source == SourceID::withings)
        return m_builtinWithings || hasOwnClient(source);
    // These sources have no built-in client to fall back on here; sources outside both cases can
    // connect whenever the store is idle.
    if (ownClientSource(source))
        return hasOwnClient(source);
    return true;
}

bool SettingsStore::canFetch(SourceID source) const { return !m_busy && isConnected(source); }

QString SettingsStore::connectionText(SourceID source) const
{
    if (SettingsSourceRules::usesKey(source))
        return text(isConnected(source) ? u"health.settings.keySaved"_s : u"health.settings.keyMissing"_s);
    return text(isConnected(source) ? u"health.settings.connected"_s : u"health.settings.disconnected"_s);
}

QString SettingsStore::clientIdLabel(SourceID source) const
{
    return text(hasOwnClient(source) ? u"health.withings.clientIdSet"_s : u"health.settings.clientId"_s);
}

QString SettingsStore::clientSecretLabel(SourceID source) const
{
    return text(hasOwnClient(source) ? u"health.withings.clientSecretSet"_s : u"health.settings.clientSecret"_s);
}

QString SettingsStore::keyLabel(SourceID source) const
{
    // Only Intervals is told apart. Any other source gets the Ultrahuman wording, so call this
    // just for the two sources that saveKey() accepts.
    if (source == SourceID::intervals_icu)
        return text(isConnected(source) ? u"health.intervals.keySet"_s : u"health.intervals.key"_s);
    return text(isConnected(source) ? u"health.ultrahuman.tokenSet"_s : u"health.ultrahuman.token"_s);
}

std::optional<QString> SettingsStore::redirectURI(SourceID source) const
{
    if (!m_guide)
        return std::nullopt;
    // A source without a redirect gives the same empty result as a guide that is not loaded, so
    // callers cannot tell the two apart.
    switch (source) {
    case SourceID::oura:
        return m_guide->redirects.oura;
    case SourceID::polar:
        return m_guide->redirects.polar;
    case SourceID::whoop:
        return m_guide->redirects.whoop;
    default:
        return std::nullopt;
    }
}

bool SettingsStore::canSaveOwnClient(SourceID source, const QString& id, const QString& secret) const
{
    if (m_busy)
        return false;
    // One filled field is enough: id "abc" with an empty secret can be saved. Strava's form can be
    // saved even with both fields empty.
    return source == SourceID::strava || hasText(id) || hasText(secret);
}

bool SettingsStore::canSaveKey(const QString& key) const { return !m_busy && hasText(key); }

// Runs a whole sign-in. m_connecting stays set while run() waits, which is the window in which
// cancelLogin() and completeWithings() act.
QCoro::Task<> SettingsStore::connect(SourceID source)
{
    if (m_busy)
        co_return;
    // Must be set before run() starts, because completeWithings() rejects a return that finds no
    // Withings sign-in here.
    assign(this, m_connecting, std::optional(source), &SettingsStore::connectingChanged);
    // Clears what an earlier sign-in left behind; a leftover true would make cancelLogin() return
    // at once.
    m_loginCancelled = false;
    m_suppressedLoginNotice.reset();

    QPointer self(this);
    co_await run(SettingsSourceRules::connectAction(source), std::nullopt, std::nullopt,
                 u"health.settings.busy.connect"_s);
    if (!self)
        co_return;
    // Reached however run() ended. After a successful cancel m_connecting is already empty, and
    // clearing it again changes nothing.
    assign(this, m_connecting, std::optional<SourceID>(), &SettingsStore::connectingChanged);
    m_loginCancelled = false;
}

QCoro::Task<> SettingsStore::cancelLogin()
{
    // A second cancel does nothing while the first is waiting for its answer.
    if (!m_connecting || m_loginCancelled)
        co_return;
    // Set before the wait, so that the check above already holds during it.
    m_loginCancelled = true;

    QPointer self(this);
    const std::shared_ptr<SettingsBackend> backend = m_backend;
    // Goes straight to the backend, since connect() may still be waiting in its own run().
    const Attempt<ActionResult> answer =
        co_await attempt(backend->action(u"oauth-cancel"_s, std::nullopt, std::nullopt, CallLimits::quickCall));
    if (!self)
        co_return;
    // The cancel worked, so the notice held back meanwhile is dropped. m_loginCancelled stays true
    // on this path until connect() resets it.
    if (answer && answer->ok) {
        assign(this, m_connecting, std::optional<SourceID>(), &SettingsStore::connectingChanged);
        clearNotice();
        m_suppressedLoginNotice.reset();
        co_return;
    }
    // The cancel failed and the sign-in goes on: allow another try and show the notice that was
    // held back. The exchange empties the member first, so the notice appears once.
    m_loginCancelled = false;
    if (m_suppressedLoginNotice)
        showNotice(*std::exchange(m_suppressedLoginNotice, std::nullopt));
}

QCoro::Task<> SettingsStore::disconnect(SourceID source)
{
    if (m_busy)
        co_return;
    QPointer self(this);
    // The local copy keeps the host alive while the question is open, even if the store goes away.
    const std::shared_ptr<SettingsHost> host = m_host;
    const QString question = text(u"health.settings.disconnectConfirm"_s, {{u"name"_s, sourceName(source)}});
    const bool confirmed = co_await host->confirm(question, u"health.settings.disconnect"_s, true);
    if (!self || !confirmed)
        co_return;
    co_await run(u"source-disconnect"_s, ObjectWriter().always(u"source"_s, source).value(), std::nullopt,
                 workingBusyKey);
}

QCoro::Task<bool> SettingsStore::saveOwnClient(SourceID source, QString id, QString secret)
{
    if (m_busy)
        co_return false;
    // Only the flags come back; the typed values leave with the request and are not kept here.
    JSONValue payload =
        ObjectWriter().always(u"id"_s, std::exchange(id, {})).always(u"secret"_s, std::exchange(secret, {})).value();
    // id and secret were emptied when the payload was built, so this frame does not hold them in
    // its parameters while run() waits.
    co_await run(SettingsSourceRules::ownClientAction(source), std::move(payload), std::nullopt, workingBusyKey);
    // True means only that the request was run. run() returns no result, so a refused client ends
    // here as well; false means the store was busy and nothing was sent.
    co_return true;
}

// Picks the action and busy text for the two sources with a key. False means nothing was sent,
// because the store was busy or the source takes no key; true does not tell whether the backend
// accepted the key.
QCoro::Task<bool> SettingsStore::saveKey(SourceID source, QString key)
{
    if (m_busy)
        co_return false;
    QString action;
    QString busyKey;
    if (source == SourceID::intervals_icu) {
        action = u"intervals-key"_s;
        busyKey = u"health.intervals.busy"_s;
    } else if (source == SourceID::ultrahuman) {
        action = u"ultrahuman"_s;
        busyKey = u"health.settings.busy.ultrahuman"_s;
    } else {
        // The "ultrahuman" action would replace the Ultrahuman token with another source's key.
        co_return false;
    }
    // Empties the parameter, so the key leaves with the payload instead of staying in this frame
    // during the wait.
    JSONValue payload(std::exchange(key, {}));
    co_await run(action, std::move(payload), std::nullopt, busyKey);
    co_return true;
}

QCoro::Task<> SettingsStore::ultrahumanFields()
{
    return run(u"ultrahuman-fields"_s, std::nullopt, std::nullopt, u"health.ultrahuman.fields.busy"_s);
}

QCoro::Task<> SettingsStore::fetch(SourceID source, FetchRange range)
{
    return run(u"source-sync"_s, SettingsSourceRules::fetchPayload(source, range), std::nullopt,
               fetchBusyKey(source, range));
}

QCoro::Task<bool> SettingsStore::completeWithings(QString url)
{
    // An empty optional is unequal to any source, so this rejects a return with no sign-in running
    // as well as one during another source's sign-in.
    if (m_connecting != SourceID::withings) {
        // Any program can open our URL scheme; only a sign-in we started may be completed.
        Platform::Logger(AppIdentity::current().logSubsystem(), u"app"_s)
            .notice(u"Anmelderückkehr ohne laufende Withings-Anmeldung verworfen"_s);
        co_return false;
    }
    QPointer self(this);
    const std::shared_ptr<SettingsBackend> backend = m_backend;
    const Attempt<ActionResult> answer = co_await attempt(backend->withingsComplete(url, CallLimits::quickCall));
    if (!self)
        co_return false;
    // Stays false when the call itself fails, so only an answer marked ok can return true.
    bool ok = false;
    // The backend's message wins, shown as an error unless ok. A refusal without a message gets
    // the general callback text; a success without one sets no notice.
    if (answer) {
        ok = answer->ok;
        if (answer->message)
            setNotice(*answer->message, !ok);
        else if (!ok)
            setNotice(text(u"main.oauth.invalidCallback"_s), true);
    } else {
        setNotice(errorText(answer.error), true);
    }
    // Reloads after failures too, and before returning, so the caller continues only once the
    // reload has ended.
    co_await reloadSnapshot();
    co_return ok;
}

QCoro::Task<> SettingsStore::withingsSectionOpened()
{
    assign(this, m_withingsHosts, WithingsHostsState::checking, &SettingsStore::withingsHostsChanged);
    // Each visit of the page checks again; only the newest check may write its answer.
    const quint64 check = ++m_withingsHostsChecks;
    QPointer self(this);
    const std::shared_ptr<SettingsBackend> backend = m_backend;
    const Attempt<ActionResult> answer =
        co_await attempt(backend->action(u"withings-hosts"_s, std::nullopt, std::nullopt, CallLimits::quickCall));
    // Example: two visits take numbers 1 and 2. If the answer to 1 arrives last, 1 no longer
    // equals the counter and it is dropped. A failed call counts as missing, like an answer that
    // is not ok.
    if (self && check == m_withingsHostsChecks)
        assign(this, m_withingsHosts, answer && answer->ok ? WithingsHostsState::ok : WithingsHostsState::missing,
               &SettingsStore::withingsHostsChanged);
}

} // namespace DodiZavudiKit
