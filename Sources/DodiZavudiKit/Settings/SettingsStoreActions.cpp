#include "DodiZavudiKit/Settings/SettingsStore.h"

#include "DodiZavudiKit/Backends/RPCError.h"
#include "DodiZavudiKit/Settings/SettingsStoreAttempt.h"

#include <QPointer>

namespace DodiZavudiKit {

namespace {

bool isSignIn(const QString& action) { return action.endsWith(u"-connect"); }

} // namespace

void SettingsStore::setNotice(std::optional<QString> notice, bool isError)
{
    update(m_notice, std::move(notice), &SettingsStore::noticeChanged);
    update(m_noticeIsError, isError, &SettingsStore::noticeIsErrorChanged);
}

void SettingsStore::clearNotice() { setNotice(std::nullopt, false); }

void SettingsStore::setBusy(std::optional<QString> busy, std::optional<QString> action)
{
    m_busyAction = std::move(action);
    update(m_busy, std::move(busy), &SettingsStore::busyChanged);
}

void SettingsStore::reportOutcome(const QString& action, const ActionNotice& outcome)
{
    if (m_loginCancelled && isSignIn(action))
        m_suppressedLoginNotice = outcome;
    else
        showNotice(outcome);
}

void SettingsStore::takeAnswer(const QString& action, bool revealsFolder, const ActionResult& answer)
{
    if (answer.message)
        reportOutcome(action, {*answer.message, !answer.ok});
    if (answer.copyText)
        m_host->copy(*answer.copyText);
    if (revealsFolder && answer.ok && answer.folder)
        m_host->reveal(*answer.folder);
    if (action == u"ultrahuman-fields" || answer.report)
        update(m_report, answer.report, &SettingsStore::reportChanged);
    if (answer.ok && (action == u"sync" || action == u"source-sync") && m_onSyncSucceeded)
        m_onSyncSucceeded();
}

QCoro::Task<> SettingsStore::run(QString action, std::optional<JSONValue> payload, FolderChoice folder, QString busyKey)
{
    if (m_busy)
        co_return;
    clearNotice();
    setBusy(text(busyKey), action);

    // The payload may carry a key or secret: it goes to the core and is not kept here.
    const bool revealsFolder = action == u"pick" && payload == JSONValue(u"export");
    QPointer self(this);
    const std::shared_ptr<SettingsBackend> backend = m_backend;
    Attempt<ActionResult> answer =
        co_await attempt(backend->action(action, std::move(payload), std::move(folder), timeout(action)));
    if (!self)
        co_return;
    if (answer)
        takeAnswer(action, revealsFolder, *answer);
    else
        reportOutcome(action, {errorText(answer.error), true});

    co_await reloadSnapshot();
    if (self)
        endBusy();
}

SettingsStore::Duration SettingsStore::timeout(const QString& action)
{
    using std::chrono::seconds;
    static const QStringList twoHours{QStringLiteral("inbox-reread"), QStringLiteral("inbox-add-file")};
    static const QStringList tenMinutes{QStringLiteral("sync"),          QStringLiteral("source-sync"),
                                   QStringLiteral("ultrahuman"),    QStringLiteral("intervals-key"),
                                   QStringLiteral("icloud-inbox"), QStringLiteral("pick")};
    if (isSignIn(action) || action == u"ultrahuman-fields")
        return seconds(200);
    if (twoHours.contains(action))
        return seconds(7200);
    if (tenMinutes.contains(action))
        return seconds(600);
    return seconds(30);
}

QString SettingsStore::errorText(const std::exception_ptr& error) const
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const RPCError& failure) {
        if (failure.code() == -1 && failure.message() == u"Disconnected")
            return text(QStringLiteral("macos.error.disconnected"));
        if (failure.code() == -3 && failure.message() == u"Timeout")
            return text(QStringLiteral("macos.error.timeout"));
        if (failure.message().startsWith(u"SharedStore"))
            return sharedNotice().value_or(text(QStringLiteral("macos.error.sharedStore")));
    } catch (...) {
    }
    return text(QStringLiteral("macos.error.generic"));
}

QCoro::Task<> SettingsStore::pick(QString kind)
{
    if (m_busy)
        co_return;
    QPointer self(this);
    const std::shared_ptr<SettingsHost> host = m_host;
    const std::optional<QString> folder = co_await host->pickFolder(kind);
    if (!self || !folder)
        co_return;
    co_await run(QStringLiteral("pick"), JSONValue(kind), FolderChoice(folder), workingBusyKey);
}

void SettingsStore::copy(const QString& text, const QString& key)
{
    m_host->copy(text);
    update(m_copiedKey, std::optional<QString>(key), &SettingsStore::copiedKeyChanged);
    m_copiedReset.cancel();
    QPointer self(this);
    m_copiedReset = m_clock.schedule(m_copiedDuration, [self, key] {
        if (self && self->m_copiedKey == key)
            self->update(self->m_copiedKey, std::optional<QString>(), &SettingsStore::copiedKeyChanged);
    });
}

void SettingsStore::open(const QString& link)
{
    if (const std::optional<QUrl> url = SettingsLinks::httpsURL(link))
        m_host->open(*url);
}

} // namespace DodiZavudiKit
