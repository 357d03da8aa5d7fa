/*
 * Runs the store's named actions against the core and turns each outcome into a notice, a
 * clipboard copy, a revealed folder or a report. run() is the common path: it marks the store
 * busy, awaits the core, hands the outcome to takeAnswer() or errorText(), reloads the snapshot
 * and only then ends busy. Both notice paths pass through reportOutcome(), which can hold a
 * sign-in's result back. After each wait a QPointer tells whether the store still exists, while a
 * local shared_ptr keeps the backend or host alive.
 */
#include "DodiZavudiKit/Settings/SettingsStore.h"

#include "DodiZavudiKit/Backends/CallFailure.h"
#include "DodiZavudiKit/Foundation/CallLimits.h"
#include "DodiZavudiKit/Settings/SettingsStoreAttempt.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

namespace {

bool isSignIn(const QString& action) { return action.endsWith(u"-connect"_s); }

} // namespace

void SettingsStore::setNotice(std::optional<QString> notice, bool isError)
{
    assign(this, m_notice, std::move(notice), &SettingsStore::noticeChanged);
    assign(this, m_noticeIsError, isError, &SettingsStore::noticeIsErrorChanged);
}

void SettingsStore::clearNotice() { setNotice(std::nullopt, false); }

void SettingsStore::setBusy(std::optional<QString> busy, std::optional<QString> action)
{
    // Set before busyChanged goes out, so a slot on that signal finds the action that belongs to
    // the new text.
    m_busyAction = std::move(action);
    assign(this, m_busy, std::move(busy), &SettingsStore::busyChanged);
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
    // The answer to ultrahuman-fields replaces the report even when it brings none, which clears
    // an old one; other actions touch the report only when they carry one.
    if (action == u"ultrahuman-fields"_s || answer.report)
        assign(this, m_report, answer.report, &SettingsStore::reportChanged);
    if (answer.ok && (action == u"sync"_s || action == u"source-sync"_s) && m_onSyncSucceeded)
        m_onSyncSucceeded();
}

QCoro::Task<> SettingsStore::run(QString action, std::optional<JSONValue> payload, FolderChoice folder, QString busyKey)
{
    if (m_busy)
        co_return;
    clearNotice();
    setBusy(text(busyKey), action);

    // The payload may carry a key or secret: it goes to the core and is not kept here.
    const bool revealsFolder = action == u"pick"_s && payload == JSONValue(u"export"_s);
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

    // Busy lasts through the reload, so no further run() starts before the snapshot shows what
    // this action changed.
    co_await reloadSnapshot();
    if (self)
        endBusy();
}

SettingsStore::Duration SettingsStore::timeout(const QString& action)
{
    static const QStringList inboxReads{u"inbox-reread"_s, u"inbox-add-file"_s};
    static const QStringList longCalls{u"sync"_s,          u"source-sync"_s,  u"ultrahuman"_s,
                                       u"intervals-key"_s, u"icloud-inbox"_s, u"pick"_s};
    // Tested in order, first match wins; an action that no group names gets the quick limit, so a
    // new slow action has to be listed here.
    if (isSignIn(action) || action == u"ultrahuman-fields"_s)
        return CallLimits::signIn;
    if (inboxReads.contains(action))
        return CallLimits::inboxRead;
    if (longCalls.contains(action))
        return CallLimits::longCall;
    return CallLimits::quickCall;
}

QString SettingsStore::errorText(const std::exception_ptr& error) const
{
    const CallFailure failure = CallFailure::of(error);
    if (failure.kind == CallFailure::Kind::disconnected || failure.kind == CallFailure::Kind::timedOut)
        return text(failure.textKey());
    // A refusal over the shared store is told from the store's own view of that store.
    if (failure.namesSharedStore())
        return sharedNotice().value_or(text(u"macos.error.sharedStore"_s));
    return text(CallFailure::genericKey());
}

QCoro::Task<> SettingsStore::pick(QString kind)
{
    if (m_busy)
        co_return;
    QPointer self(this);
    // The store is not busy while the folder dialog is open. run() tests busy again afterwards, so
    // a choice made while another action has started is dropped.
    const std::shared_ptr<SettingsHost> host = m_host;
    const std::optional<QString> folder = co_await host->pickFolder(kind);
    if (!self || !folder)
        co_return;
    co_await run(u"pick"_s, JSONValue(kind), FolderChoice(folder), workingBusyKey);
}

void SettingsStore::copy(const QString& text, const QString& key)
{
    m_host->copy(text);
    assign(this, m_copiedKey, std::optional<QString>(key), &SettingsStore::copiedKeyChanged);
    // Restarts the countdown. With the default 1800 ms, copying the same key at 0 and again at
    // 1000 keeps the mark until 2800; the key comparison in the callback could not tell these two
    // copies apart.
    m_copiedReset.cancel();
    QPointer self(this);
    m_copiedReset = m_clock.schedule(m_copiedDuration, [self, key] {
        if (self && self->m_copiedKey == key)
            assign(self.data(), self->m_copiedKey, std::optional<QString>(), &SettingsStore::copiedKeyChanged);
    });
}

void SettingsStore::open(const QString& link)
{
    // A link for which httpsURL() gives no URL is ignored without a notice.
    if (const std::optional<QUrl> url = SettingsLinks::httpsURL(link))
        m_host->open(*url);
}

} // namespace DodiZavudiKit
