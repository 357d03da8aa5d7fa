#include "DodiZavudiKit/App/AppIdentity.h"
#include "DodiZavudiKit/Settings/SettingsStore.h"
#include "DodiZavudiKit/Settings/SettingsStoreAttempt.h"

#include "Platform/SystemLog.h"

#include <QPointer>

namespace DodiZavudiKit {

namespace {

bool hasText(const QString& text) { return !text.trimmed().isEmpty(); }

} // namespace

bool SettingsStore::isConnected(SourceID source) const
{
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
    if (source == SourceID::withings)
        return m_builtinWithings || hasOwnClient(source);
    if (ownClientSource(source))
        return hasOwnClient(source);
    return true;
}

bool SettingsStore::canFetch(SourceID source) const { return !m_busy && isConnected(source); }

QString SettingsStore::connectionText(SourceID source) const
{
    if (SettingsSourceRules::usesKey(source))
        return text(isConnected(source) ? QStringLiteral("health.settings.keySaved") : QStringLiteral("health.settings.keyMissing"));
    return text(isConnected(source) ? QStringLiteral("health.settings.connected") : QStringLiteral("health.settings.disconnected"));
}

QString SettingsStore::clientIdLabel(SourceID source) const
{
    return text(hasOwnClient(source) ? QStringLiteral("health.withings.clientIdSet") : QStringLiteral("health.settings.clientId"));
}

QString SettingsStore::clientSecretLabel(SourceID source) const
{
    return text(hasOwnClient(source) ? QStringLiteral("health.withings.clientSecretSet")
                                     : QStringLiteral("health.settings.clientSecret"));
}

QString SettingsStore::keyLabel(SourceID source) const
{
    if (source == SourceID::intervals_icu)
        return text(isConnected(source) ? QStringLiteral("health.intervals.keySet") : QStringLiteral("health.intervals.key"));
    return text(isConnected(source) ? QStringLiteral("health.ultrahuman.tokenSet") : QStringLiteral("health.ultrahuman.token"));
}

std::optional<QString> SettingsStore::redirectURI(SourceID source) const
{
    if (!m_guide)
        return std::nullopt;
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
    return source == SourceID::strava || hasText(id) || hasText(secret);
}

bool SettingsStore::canSaveKey(const QString& key) const { return !m_busy && hasText(key); }

QCoro::Task<> SettingsStore::connect(SourceID source)
{
    if (m_busy)
        co_return;
    update(m_connecting, std::optional(source), &SettingsStore::connectingChanged);
    m_loginCancelled = false;
    m_suppressedLoginNotice.reset();

    QPointer self(this);
    co_await run(SettingsSourceRules::connectAction(source), std::nullopt, std::nullopt,
                 QStringLiteral("health.settings.busy.connect"));
    if (!self)
        co_return;
    update(m_connecting, std::optional<SourceID>(), &SettingsStore::connectingChanged);
    m_loginCancelled = false;
}

QCoro::Task<> SettingsStore::cancelLogin()
{
    if (!m_connecting || m_loginCancelled)
        co_return;
    m_loginCancelled = true;

    QPointer self(this);
    const std::shared_ptr<SettingsBackend> backend = m_backend;
    const Attempt<ActionResult> answer =
        co_await attempt(backend->action(QStringLiteral("oauth-cancel"), std::nullopt, std::nullopt, callLimit));
    if (!self)
        co_return;
    if (answer && answer->ok) {
        update(m_connecting, std::optional<SourceID>(), &SettingsStore::connectingChanged);
        clearNotice();
        m_suppressedLoginNotice.reset();
        co_return;
    }
    m_loginCancelled = false;
    if (m_suppressedLoginNotice)
        showNotice(*std::exchange(m_suppressedLoginNotice, std::nullopt));
}

QCoro::Task<> SettingsStore::disconnect(SourceID source)
{
    if (m_busy)
        co_return;
    QPointer self(this);
    const std::shared_ptr<SettingsHost> host = m_host;
    const QString question = text(QStringLiteral("health.settings.disconnectConfirm"), {{QStringLiteral("name"), sourceName(source)}});
    const bool confirmed = co_await host->confirm(question, QStringLiteral("health.settings.disconnect"), true);
    if (!self || !confirmed)
        co_return;
    co_await run(QStringLiteral("source-disconnect"), ObjectWriter().always(QStringLiteral("source"), source).value(),
                 std::nullopt, workingBusyKey);
}

QCoro::Task<bool> SettingsStore::saveOwnClient(SourceID source, QString id, QString secret)
{
    if (m_busy)
        co_return false;
    // Only the flags come back; the typed values leave with the request and are not kept here.
    JSONValue payload = ObjectWriter()
                            .always(QStringLiteral("id"), std::exchange(id, {}))
                            .always(QStringLiteral("secret"), std::exchange(secret, {}))
                            .value();
    co_await run(SettingsSourceRules::ownClientAction(source), std::move(payload), std::nullopt, workingBusyKey);
    co_return true;
}

QCoro::Task<bool> SettingsStore::saveKey(SourceID source, QString key)
{
    if (m_busy)
        co_return false;
    QString action;
    QString busyKey;
    if (source == SourceID::intervals_icu) {
        action = QStringLiteral("intervals-key");
        busyKey = QStringLiteral("health.intervals.busy");
    } else if (source == SourceID::ultrahuman) {
        action = QStringLiteral("ultrahuman");
        busyKey = QStringLiteral("health.settings.busy.ultrahuman");
    } else {
        // The "ultrahuman" action would replace the Ultrahuman token with another source's key.
        co_return false;
    }
    JSONValue payload(std::exchange(key, {}));
    co_await run(action, std::move(payload), std::nullopt, busyKey);
    co_return true;
}

QCoro::Task<> SettingsStore::ultrahumanFields()
{
    return run(QStringLiteral("ultrahuman-fields"), std::nullopt, std::nullopt, QStringLiteral("health.ultrahuman.fields.busy"));
}

QCoro::Task<> SettingsStore::fetch(SourceID source, FetchRange range)
{
    return run(QStringLiteral("source-sync"), SettingsSourceRules::fetchPayload(source, range), std::nullopt,
               fetchBusyKey(source, range));
}

QCoro::Task<bool> SettingsStore::completeWithings(QString url)
{
    if (m_connecting != SourceID::withings) {
        // Any program can open our URL scheme; only a sign-in we started may be completed.
        Platform::Logger(AppIdentity::current().logSubsystem(), QStringLiteral("app"))
            .notice(u"Anmelderückkehr ohne laufende Withings-Anmeldung verworfen");
        co_return false;
    }
    QPointer self(this);
    const std::shared_ptr<SettingsBackend> backend = m_backend;
    const Attempt<ActionResult> answer = co_await attempt(backend->withingsComplete(url, callLimit));
    if (!self)
        co_return false;
    bool ok = false;
    if (answer) {
        ok = answer->ok;
        if (answer->message)
            setNotice(*answer->message, !ok);
        else if (!ok)
            setNotice(text(QStringLiteral("main.oauth.invalidCallback")), true);
    } else {
        setNotice(errorText(answer.error), true);
    }
    co_await reloadSnapshot();
    co_return ok;
}

QCoro::Task<> SettingsStore::withingsSectionOpened()
{
    update(m_withingsHosts, WithingsHostsState::checking, &SettingsStore::withingsHostsChanged);
    QPointer self(this);
    const std::shared_ptr<SettingsBackend> backend = m_backend;
    const Attempt<ActionResult> answer =
        co_await attempt(backend->action(QStringLiteral("withings-hosts"), std::nullopt, std::nullopt, callLimit));
    if (self)
        update(m_withingsHosts, answer && answer->ok ? WithingsHostsState::ok : WithingsHostsState::missing,
               &SettingsStore::withingsHostsChanged);
}

} // namespace DodiZavudiKit
