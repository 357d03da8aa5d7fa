#pragma once

#include "BramwickLink/Runners/LinkRunners.h"
#include "BramwickLink/Server/LinkAppHandler.h"
#include "BramwickLink/Server/LinkConnection.h"

#include "BramwickLinkCore/Protocol/LinkUpdate.h"
#include "BramwickLinkCore/Protocol/RequestIdCache.h"

#include <QSet>

#include <chrono>
#include <memory>

namespace BramwickLink {

class LinkNoticeHub;

// Speaks the link protocol on one connection at a time: hello first, the role's methods, request
// ids, at most 64 requests in flight, exactly one answer per request.
class LinkDispatcher {
public:
    static constexpr int maxInFlight = 64;
    static constexpr std::chrono::seconds helloWithin{10};
    static constexpr qsizetype maxRequestIdBytes = 200;
    static constexpr qsizetype maxSiblingLocaleBytes = 200;
    // Longer lines wait for the dispatcher: decoding them would hold up every connection's I/O.
    static constexpr qsizetype maxImmediateLineBytes = 4096;

    struct Parts {
        std::shared_ptr<LinkAppHandler> handler;
        std::shared_ptr<BramwickLinkCore::RequestIdCache> cache;
        std::shared_ptr<LinkNoticeHub> notices;
        std::shared_ptr<LinkSearchRunner> search;
        std::shared_ptr<LinkFamilyRunner> family;
        std::shared_ptr<LinkDayRunner> day;
        std::shared_ptr<BramwickLinkCore::LinkUpdateResponder> update;
    };

    explicit LinkDispatcher(Parts parts, Platform::Clock& clock = Platform::Clock::system());

    // Until the connection's lines end and every request of it has been answered. A connection that
    // has not greeted within 10 s is closed.
    QCoro::Task<> serve(std::shared_ptr<LinkConnection> connection) const;

    // On the I/O thread (LinkConnection::AnswerHere): answers a line there when serve() would give it
    // the handler's immediate answer, and would have given every earlier line its answer by then
    // or run it as a request of its own; otherwise says how serve() is to take it.
    static LinkConnection::LineFate answerAtOnce(const LinkAppHandler::ImmediateAnswer& immediate,
                                                 const QByteArray& line, const LinkConnection::LineContext& context);

    const std::shared_ptr<LinkNoticeHub>& notices() const { return m_parts.notices; }

    // {"writer", "changedAt" (ISO 8601, UTC, whole seconds) or null, "changedBy" or null}.
    static JSONValue writerAnswer(const BramwickLinkCore::WriterRecord& record);
    static bool isAcceptableSiblingLocale(const QString& locale);
    static const QSet<QString>& siblingMethods();
    static const QSet<QString>& requestIdRequired();

private:
    struct Flight;

    QCoro::Task<> callerHello(BramwickLinkCore::RPCId id, std::optional<JSONValue> params,
                              std::shared_ptr<LinkConnection> connection) const;
    void siblingHello(const BramwickLinkCore::RPCId& id, const std::optional<JSONValue>& params,
                      LinkConnection& connection) const;
    QCoro::Task<> request(BramwickLinkCore::RPCRequest request, std::shared_ptr<LinkConnection> connection,
                          std::shared_ptr<Flight> flight) const;
    QCoro::Task<JSONValue> execute(QString method, std::optional<JSONValue> params, QString locale, LinkCallerRole role,
                                   QString peer) const;
    QCoro::Task<JSONValue> route(QString method, std::optional<JSONValue> params) const;
    QCoro::Task<JSONValue> routeDay(QString method, std::optional<JSONValue> params, LinkCallerRole role) const;
    QCoro::Task<JSONValue> routeSearch(QString method, std::optional<JSONValue> params) const;
    QCoro::Task<JSONValue> routeHandler(QString method, std::optional<JSONValue> params) const;
    QCoro::Task<JSONValue> routeNotices(QString method, std::optional<JSONValue> params) const;

    Parts m_parts;
    Platform::Clock& m_clock;
};

} // namespace BramwickLink
