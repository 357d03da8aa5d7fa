/*
 * Answers link requests by combining the writer controller, the window and a core that may not be
 * running yet. call() answers the writer role directly, runs a sync, or passes a routed method to
 * the core. Sync and queries first wait in readyCore() for a core whose gate is open, while
 * status() and setWriter() take whatever core exists now. A sync holds the writer controller's
 * sync mark while the core works, so that a link request cannot switch the role meanwhile.
 */
#include "DodiZavudiKit/Link/HealthLinkHandler.h"

#include "DodiZavudiKit/Link/HealthLinkRoutes.h"

#include "BramwickLink/Server/LinkDispatcher.h"

namespace DodiZavudiKit {

using namespace BramwickLinkCore;

namespace {

JSONValue stateAnswer(const char* state, const char* detail = nullptr)
{
    JSONValue::Object object{{QStringLiteral("state"), state}};
    if (detail)
        object.emplace(QStringLiteral("detail"), detail);
    return object;
}

} // namespace

const QStringList& HealthLinkHandler::capabilities()
{
    static const QStringList list =
        QStringList{QStringLiteral("health.sync"), QStringLiteral("health.writer")} + HealthLinkRoutes::capabilities();
    return list;
}

JSONValue HealthLinkHandler::writerChangedEvent(const WriterRecord& record)
{
    return JSONValue::Object{{QStringLiteral("kind"), "writer"}, {QStringLiteral("writer"), rawValue(record.writer)}};
}

JSONValue HealthLinkHandler::writerAnswer(const WriterRecord& record)
{
    return BramwickLink::LinkDispatcher::writerAnswer(record);
}

HealthLinkHandler::HealthLinkHandler(Parts parts) : m_parts(std::move(parts)) {}

QCoro::Task<HelloResponse> HealthLinkHandler::hello(HelloRequest request)
{
    // Only clients on the takeover plan's list are noted; others get the same answer without
    // leaving a trace.
    if (WriterTakeoverPlan::lumoLinkClients().contains(request.client))
        m_parts.writer->noteLinkHello();
    HelloResponse response;
    response.app = m_parts.appId;
    response.appVersion = m_parts.appVersion;
    response.capabilities = capabilities();
    response.folders = {{QStringLiteral("shared"), m_parts.sharedFolder}};
    response.writer = m_parts.writer->current().writer;
    co_return response;
}

QCoro::Task<JSONValue> HealthLinkHandler::status()
{
    // Goes from the most basic obstacle up: without a core nothing can be asked, and a locked core
    // reports setup_needed even while a sync runs.
    const std::shared_ptr<const HealthLinkCore> core = co_await m_parts.core();
    if (!core)
        co_return stateAnswer("setup_needed", "core");
    if (co_await core->isLocked())
        co_return stateAnswer("setup_needed", "locked");
    if (m_parts.writer->isLinkSyncing() || co_await core->isSyncing())
        co_return stateAnswer("busy", "sync");
    co_return stateAnswer("ready");
}

QCoro::Task<> HealthLinkHandler::open(std::optional<QString> view, std::optional<QString> id)
{
    const QString name = view.value_or(QStringLiteral("dashboard"));
    if (name != u"dashboard" && name != u"settings")
        throw LinkError(LinkErrorCode::notFound);
    // Settings ignores the id; for the dashboard an id that is no period opens the view without
    // one.
    const std::optional<qint64> days = name == u"dashboard" ? HealthLinkRoutes::days(id) : std::nullopt;
    co_await m_parts.ui->open(name, days);
}

QCoro::Task<WriterRecord> HealthLinkHandler::setWriter(WriterMode mode)
{
    const std::shared_ptr<const HealthLinkCore> core = co_await m_parts.core();
    // Without a core there is no core sync to wait for, so the role may still change; the
    // controller checks its own sync mark as well.
    const bool busy = core && co_await core->isSyncing();
    co_return m_parts.writer->set(mode, busy);
}

QCoro::Task<JSONValue> HealthLinkHandler::call(QString method, std::optional<JSONValue> params)
{
    if (method == u"health.writer")
        co_return writerAnswer(m_parts.writer->current());
    if (method == u"health.sync")
        co_return co_await sync();
    if (const std::optional<QString> coreMethod = HealthLinkRoutes::coreMethod(method))
        co_return co_await query(*coreMethod, params.value_or(JSONValue(JSONValue::Object{})));
    throw LinkError(LinkErrorCode::methodNotFound);
}

BramwickLink::LinkAppHandler::ImmediateAnswer HealthLinkHandler::immediateAnswer() const
{
    // Captures the published answer rather than this handler, so the function does not depend on
    // the handler's lifetime. Other methods get nullopt, meaning no immediate answer.
    return [published = m_parts.writer->publishedAnswer()](const QString& method) -> std::optional<QByteArray> {
        if (method != u"health.writer")
            return std::nullopt;
        return *published->read();
    };
}

QCoro::Task<std::shared_ptr<const HealthLinkCore>> HealthLinkHandler::readyCore() const
{
    // 51 checks with 50 pauses of 100 ms between them: about five seconds of waiting, plus the
    // time the checks take. A failed sleep ends the wait with null.
    for (int pauses = 0;; ++pauses) {
        std::shared_ptr<const HealthLinkCore> core = co_await m_parts.core();
        if (core && co_await m_parts.gateReady())
            co_return core;
        if (pauses == readyChecks - 1)
            co_return std::shared_ptr<const HealthLinkCore>();
        try {
            co_await m_parts.sleep(readyPause);
        } catch (...) {
            co_return std::shared_ptr<const HealthLinkCore>();
        }
    }
}

QCoro::Task<JSONValue> HealthLinkHandler::sync() const
{
    if (m_parts.writer->current().writer != WriterMode::app)
        throw LinkError(LinkErrorCode::notWriter);
    const std::shared_ptr<const HealthLinkCore> core = co_await readyCore();
    if (!core)
        throw LinkError(LinkErrorCode::busy);
    // readyCore() can take seconds, so this checks the role again. It stays outside the try: when
    // it throws because another sync holds the mark, endSync() must not be called for that other
    // sync.
    m_parts.writer->beginSync();
    HealthLinkCore::SyncOutcome outcome;
    try {
        if (co_await core->isSyncing())
            throw LinkError(LinkErrorCode::busy);
        outcome = co_await core->sync();
    } catch (const LinkError&) {
        // Link errors keep their code, such as the busy thrown above; anything else becomes a
        // general app error.
        m_parts.writer->endSync();
        throw;
    } catch (...) {
        m_parts.writer->endSync();
        throw LinkError(LinkErrorCode::appError, QStringLiteral("sync failed"));
    }
    m_parts.writer->endSync();
    // A sync that ran but did not succeed is an answer with ok false, not an error, and announces
    // no new data.
    if (outcome.ok)
        m_parts.broadcast(QStringLiteral("data.changed"), JSONValue::Object{{QStringLiteral("kind"), "health"}});
    co_return JSONValue::Object{
        {QStringLiteral("ok"), outcome.ok},
         {QStringLiteral("lastSyncAt"), outcome.lastSyncAt ? JSONValue(*outcome.lastSyncAt) : JSONValue()}};
}

QCoro::Task<JSONValue> HealthLinkHandler::query(QString coreMethod, JSONValue params) const
{
    const std::shared_ptr<const HealthLinkCore> core = co_await readyCore();
    if (!core)
        throw LinkError(LinkErrorCode::appError, QStringLiteral("starting"));
    try {
        co_return co_await core->query(coreMethod, params);
    } catch (...) {
        throw HealthLinkRoutes::linkError(std::current_exception());
    }
}

} // namespace DodiZavudiKit
