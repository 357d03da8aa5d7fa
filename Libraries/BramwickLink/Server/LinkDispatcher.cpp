/*
 * Takes the request lines of one link connection and answers them. serve() reads the lines in
 * order, checks the greeting, the caller's role and the number of requests in flight, then starts
 * request() without waiting for it, so answers may leave in another order than their requests
 * came. request() gets its result from execute(), which routes by method name and, when a request
 * id is given, goes through the request id cache; whatever is thrown on the way becomes an error
 * answer. answerAtOnce() is the shortcut for the I/O thread and may answer only what serve() and
 * execute() would have passed to the handler's call(), so a change to the checks or routes there
 * has to be matched in it.
 */
#include "BramwickLink/Server/LinkDispatcher.h"

#include "BramwickLink/Notices/LinkNoticeHub.h"

#include "BramwickLinkCore/JSON/InternetDateTime.h"
#include "BramwickLinkCore/JSON/JSONDecoding.h"
#include "BramwickLinkCore/Protocol/LinkCapabilities.h"
#include "BramwickLinkCore/Protocol/RPCRequestPeek.h"

#include "Platform/Completion.h"

#include <QCoreApplication>

namespace BramwickLink {

using namespace BramwickLinkCore;

namespace {

LinkError invalidParams(std::optional<QString> message = std::nullopt)
{
    return LinkError(LinkErrorCode::invalidParams, std::move(message));
}
LinkError methodNotFound() { return LinkError(LinkErrorCode::methodNotFound); }

void sendError(LinkConnection& connection, std::optional<RPCId> id, LinkErrorCode code, const QString& message)
{
    connection.send(RPCMessage::error(std::move(id), rawValue(code), message));
}

// Rethrows the stored exception to sort it by type. A LinkError reaches the peer with its own
// content; any other exception is reduced to the general internal error, so its text stays on this
// side.
void sendFailure(LinkConnection& connection, const RPCId& id, std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const LinkError& error) {
        connection.send(RPCMessage::error(id, error));
    } catch (...) {
        sendError(connection, id, LinkErrorCode::internalError, defaultMessage(LinkErrorCode::internalError));
    }
}

// Null for absent params, for a value that is not an object and for an empty object, so callers
// treat the three alike. The pointer leads into `params` and is good only as long as that lives.
const JSONValue::Object* nonEmptyObject(const std::optional<JSONValue>& params)
{
    const JSONValue::Object* object = params ? params->object() : nullptr;
    return object && !object->empty() ? object : nullptr;
}

// The methods that execute() hands to the handler's call(), request ids aside.
bool goesToHandlerCall(const QString& method)
{
    // Has to agree with the branches of serve(), execute() and routeHandler(): a method that gets
    // a branch of its own there must be listed here too, or the I/O thread could answer it past
    // that branch.
    static const QSet<QString>
        answeredElsewhere{QStringLiteral("link.hello"), QStringLiteral("app.prepareUpdate"),
                                                                       QStringLiteral("app.status"), QStringLiteral("app.open"),
                                                                                                                    QStringLiteral("app.ask"),    QStringLiteral("link.setWriter")};
    // A whole prefix is excluded, unknown names included: "day.other" ends as method not found in
    // routeDay() and never reaches call().
    for (const char16_t* prefix : {u"family.", u"day.", u"notices.", u"search."})
        if (method.startsWith(QStringView(prefix)))
            return false;
    return !answeredElsewhere.contains(method);
}

// Absent and JSON null count as an empty object; any other non-object is invalid.
JSONValue::Object paramsObject(const std::optional<JSONValue>& params)
{
    if (!params || params->isNull())
        return {};
    if (const JSONValue::Object* object = params->object())
        return *object;
    throw invalidParams();
}

// Absent and JSON null both give nothing, while a value of another type is an error and not
// treated as missing. An empty text is returned as it is.
std::optional<QString> optionalString(const JSONValue::Object& object, const QString& key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->second.isNull())
        return std::nullopt;
    if (const QString* text = it->second.string())
        return *text;
    throw invalidParams();
}

// A text of 1 to 200 bytes under `key`.
QString noticeField(const JSONValue::Object& object, const QString& key)
{
    const auto it = object.find(key);
    const QString* text = it == object.end() ? nullptr : it->second.string();
    // The length is counted in UTF-8 bytes, not characters: 100 letters of two bytes each make 200
    // and pass, 101 make 202 and are refused.
    if (!text || text->isEmpty() || text->toUtf8().size() > 200)
        throw invalidParams();
    return *text;
}

// Rebuilt from what this server really offers, whatever the handler listed.
QStringList rebuiltCapabilities(QStringList capabilities, const LinkDispatcher::Parts& parts)
{
    const QStringList own{linkNoticesCapability, linkSearchCapability, linkFamilyCapability, linkDayCapability,
                          linkUpdateCapability};
    // The five names are removed first and then added back one by one for the parts present, so a
    // name the handler listed is neither doubled nor kept without its part. Other names stay in
    // their order.
    capabilities.removeIf([&own](const QString& capability) { return own.contains(capability); });
    if (parts.notices)
        capabilities.append(linkNoticesCapability);
    if (parts.search)
        capabilities.append(linkSearchCapability);
    if (parts.family)
        capabilities.append(linkFamilyCapability);
    if (parts.day)
        capabilities.append(linkDayCapability);
    if (parts.update)
        capabilities.append(linkUpdateCapability);
    return capabilities;
}

} // namespace

// The requests of one connection that have not been answered yet; the count lives in the
// connection, where the I/O thread reads it too.
struct LinkDispatcher::Flight {
    std::shared_ptr<LinkConnection> connection;
    // Set once the line stream has ended. Until then the count may fall to zero between two
    // requests, which must not complete `drained`.
    bool draining = false;
    Platform::Completion<bool> drained;

    void finishOne()
    {
        // The count is lowered first, whether draining or not. No request starts once draining is
        // set, so zero is reached at most once from then on and `drained` is completed by the last
        // request alone.
        if (connection->requestFinished() == 0 && draining)
            drained.complete(true);
    }
};

LinkDispatcher::LinkDispatcher(Parts parts, Platform::Clock& clock) : m_parts(std::move(parts)), m_clock(clock) {}

// Both "changedAt" and "changedBy" are present in the answer even when the record lacks them; they
// are JSON null then.
JSONValue LinkDispatcher::writerAnswer(const WriterRecord& record)
{
    return JSONValue::Object{
        {QStringLiteral("writer"), rawValue(record.writer)},
         {QStringLiteral("changedAt"),
                         record.changedAt ? JSONValue(InternetDateTime::format(*record.changedAt)) : JSONValue()},
          {QStringLiteral("changedBy"), record.changedBy ? JSONValue(rawValue(*record.changedBy)) : JSONValue()},
         };
}

// What a sibling may ask for besides link.hello. serve() turns down other methods before they are
// counted or routed.
const QSet<QString>& LinkDispatcher::siblingMethods()
{
    static const QSet<QString> methods{QStringLiteral("family.status"), QStringLiteral("day.entries")};
    return methods;
}

// execute() refuses these when they come without a request id. For other methods that go through
// route() the id is optional.
const QSet<QString>& LinkDispatcher::requestIdRequired()
{
    static const QSet<QString> methods{
        QStringLiteral("app.open"), QStringLiteral("link.setWriter"), QStringLiteral("notices.claim"),
                                                                                     QStringLiteral("notices.answer")};
    return methods;
}

// The byte limit is checked first, then each code point; converting to UCS-4 makes a surrogate
// pair count as the one character it stands for. A line feed, for example, is a control character
// and fails. An empty text passes.
bool LinkDispatcher::isAcceptableSiblingLocale(const QString& locale)
{
    if (locale.toUtf8().size() > maxSiblingLocaleBytes)
        return false;
    for (const char32_t c : locale.toUcs4()) {
        switch (QChar::category(c)) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return false;
        default:
            break;
        }
    }
    return true;
}

QCoro::Task<> LinkDispatcher::serve(std::shared_ptr<LinkConnection> connection) const
{
    // The timer holds the connection weakly, so it does not keep a finished one alive. Whether the
    // greeting came is looked up when the timer fires, not when it is set.
    const Platform::TimerHandle helloTimer = m_clock.schedule(helloWithin, [weak = std::weak_ptr(connection)] {
        if (const auto open = weak.lock(); open && !open->isHelloed())
            open->close();
    });
    auto flight = std::make_shared<Flight>();
    flight->connection = connection;
    // Each pass, also one that ends in `continue`, comes back to nextLine(), which tells the
    // connection that the line before is done with. The loop ends when the connection is closed
    // and its queued lines are taken.
    while (const std::optional<QByteArray> line = co_await connection->nextLine()) {
        std::optional<RPCMessage> message;
        try {
            message = RPCMessage::decode(*line);
        } catch (const RPCDecodeError& error) {
            // The id is not known when decoding fails, so the error goes out without one. The
            // connection stays open and the next line is read.
            const LinkErrorCode code = error.kind() == RPCDecodeError::Kind::invalidRequest
                                           ? LinkErrorCode::invalidRequest
                                           : LinkErrorCode::parse;
            sendError(*connection, std::nullopt, code, defaultMessage(code));
            continue;
        }
        const RPCRequest* request = message->as<RPCRequest>();
        // A message that decodes but is no request is passed over without an answer.
        if (!request)
            continue;
        // Both flags are read under one lock, so they belong to the same moment.
        const auto [helloed, closed] =
            connection->withShared([](const LinkConnection::Shared& s) { return std::pair(s.helloed, s.closed); });
        // Handled ahead of the role and greeting checks, which would refuse it. callerHello() is
        // awaited here, unlike request(), so lines sent right behind the greeting wait until it is
        // settled and are not refused as too early.
        if (request->method == u"link.hello") {
            if (helloed && !closed)
                sendError(*connection, request->id, LinkErrorCode::invalidRequest,
                          QStringLiteral("link.hello already done"));
            else if (connection->role() == LinkCallerRole::lumo)
                co_await callerHello(request->id, request->params, connection);
            else
                siblingHello(request->id, request->params, *connection);
            continue;
        }
        // Comes before the greeting check: a sibling asking for a method it may not use is told
        // that the method is not found, whether it has said hello or not.
        if (connection->role() == LinkCallerRole::sibling && !siblingMethods().contains(request->method)) {
            sendError(*connection, request->id, LinkErrorCode::methodNotFound,
                      defaultMessage(LinkErrorCode::methodNotFound));
            continue;
        }
        if (!helloed || closed) {
            sendError(*connection, request->id, LinkErrorCode::invalidRequest, QStringLiteral("link.hello required"));
            continue;
        }
        // The request at hand is not counted yet, so at most maxInFlight run at once. One beyond
        // that is answered as busy and not queued.
        if (connection->requestsInFlight() >= maxInFlight) {
            sendError(*connection, request->id, LinkErrorCode::busy, QStringLiteral("too many requests"));
            continue;
        }
        // Counted before it starts, because request() runs at once up to its first suspension and
        // may reach finishOne() before this call returns.
        connection->requestStarted();
        // Not awaited, so a slow request does not hold up the lines behind it. The request is
        // copied into the coroutine, as `message` is gone at the end of this pass, and the shared
        // pointers keep the connection and the count alive.
        this->request(*request, connection, flight);
    }
    helloTimer.cancel();
    // Set before the count is looked at, so that the last request to finish completes `drained`.
    // With nothing in flight no one would complete it, hence the wait only above zero.
    flight->draining = true;
    if (connection->requestsInFlight() > 0)
        co_await flight->drained.wait();
}

// A line goes to serve() in order unless its answer there is sure to be the handler's immediate
// one: a greeted caller's request that call() answers, without a request id, which cannot find 64
// requests in flight, as serve() takes up at most one request for each ordered line before it. A
// close meanwhile drops the answer, as it drops any other.
LinkConnection::LineFate LinkDispatcher::answerAtOnce(const LinkAppHandler::ImmediateAnswer& immediate,
                                                      const QByteArray& line,
                                                      const LinkConnection::LineContext& context)
{
    using Kind = LinkConnection::LineFate::Kind;
    // A caller not seen as greeted goes to serve(), which may know better by then: the context can
    // lag behind but not run ahead.
    if (context.role != LinkCallerRole::lumo || !context.greeted || line.size() > maxImmediateLineBytes)
        return {Kind::ordered};
    const std::optional<RPCRequestPeek> request = RPCRequestPeek::of(line);
    // A request id needs the cache, which is reached only through execute(). A line that the peek
    // cannot make out is left to serve(), which decodes it in full and reports the error.
    if (!request || request->hasRequestId || !goesToHandlerCall(request->method))
        return {Kind::ordered};
    const std::optional<QByteArray> result = immediate(request->method);
    // Ordered lines still with the reader may each become a request in flight. With a limit of 64,
    // 60 in flight and 4 ordered lines make 64, so serve() might have to answer busy and gets the
    // line; with 3 ordered lines the sum is 63 and the shortcut stays open.
    if (!result || context.requestsInFlight + context.orderedWithReader >= maxInFlight)
        return {Kind::ordered};
    // One too long is replaced, and that is logged, where every answer is sent.
    QByteArray answer = RPCMessage::resultLine(request->id, *result);
    if (answer.size() > LinkConnection::maxAnswerBytes)
        return {Kind::ordered};
    // Behind an ordered line serve() answers it the same, at once.
    if (context.orderedWithReader > 0)
        return {Kind::quick};
    return {Kind::answered, std::move(answer)};
}

QCoro::Task<> LinkDispatcher::callerHello(RPCId id, std::optional<JSONValue> params,
                                          std::shared_ptr<LinkConnection> connection) const
{
    HelloRequest hello;
    try {
        // Missing params are thrown as a decoding error so that they share the one answer below
        // with malformed ones.
        if (!params)
            throw JSONDecodeError(QStringLiteral("params"));
        hello = HelloRequest::fromJSON(*params);
    } catch (const JSONDecodeError&) {
        sendError(*connection, id, LinkErrorCode::invalidParams, defaultMessage(LinkErrorCode::invalidParams));
        co_return;
    }
    HelloResponse response = co_await m_parts.handler->hello(hello);
    response.capabilities = rebuiltCapabilities(response.capabilities, m_parts);
    // A minimum of 3 refuses protocol 2 and accepts 3. After a refusal `helloed` stays false, so
    // the peer may greet again until the timer of serve() closes the connection.
    if (hello.protocol < response.minPeerProtocol) {
        connection->send(RPCMessage::error(id, rawValue(LinkErrorCode::protocolTooOld),
                                           defaultMessage(LinkErrorCode::protocolTooOld),
                                           JSONValue::Object{{QStringLiteral("update"), "client"}}));
        co_return;
    }
    // Sent before `helloed` is set: from then on the I/O thread may answer lines itself, and those
    // answers must come behind this one.
    connection->send(RPCMessage::result(id, response.toJSON()));
    // The locale is stored under the same lock as the flag, so whoever sees the connection greeted
    // also finds its locale.
    connection->withShared([&hello](LinkConnection::Shared& s) {
        s.locale = hello.locale;
        s.helloed = true;
    });
}

void LinkDispatcher::siblingHello(const RPCId& id, const std::optional<JSONValue>& params,
                                  LinkConnection& connection) const
{
    // A sibling can use only these two parts, so without both there is nothing to greet for. Past
    // this check at least one is set, which the choice between them below relies on.
    if (!m_parts.family && !m_parts.day) {
        sendError(connection, id, LinkErrorCode::methodNotFound, defaultMessage(LinkErrorCode::methodNotFound));
        return;
    }
    HelloRequest hello;
    try {
        if (!params)
            throw JSONDecodeError(QStringLiteral("params"));
        hello = HelloRequest::fromJSON(*params);
        // An unacceptable locale is answered like malformed params, and nothing of it is stored.
        if (!isAcceptableSiblingLocale(hello.locale))
            throw JSONDecodeError(QStringLiteral("locale"));
    } catch (const JSONDecodeError&) {
        sendError(connection, id, LinkErrorCode::invalidParams, defaultMessage(LinkErrorCode::invalidParams));
        return;
    }
    if (hello.protocol <= 0) {
        connection.send(RPCMessage::error(id, rawValue(LinkErrorCode::protocolTooOld),
                                          defaultMessage(LinkErrorCode::protocolTooOld),
                                          JSONValue::Object{{QStringLiteral("update"), "client"}}));
        return;
    }
    HelloResponse response;
    // With both parts present the family part names the app and its version; the day part does so
    // only when it is alone.
    response.app = m_parts.family ? m_parts.family->appID() : m_parts.day->appID();
    response.appVersion = m_parts.family ? m_parts.family->appVersion() : m_parts.day->appVersion();
    if (m_parts.family)
        response.capabilities.append(linkFamilyCapability);
    if (m_parts.day)
        response.capabilities.append(linkDayCapability);
    connection.send(RPCMessage::result(id, response.toJSON()));
    connection.withShared([&hello](LinkConnection::Shared& s) {
        s.locale = hello.locale;
        s.helloed = true;
    });
}

QCoro::Task<> LinkDispatcher::request(RPCRequest request, std::shared_ptr<LinkConnection> connection,
                                      std::shared_ptr<Flight> flight) const
{
    // Copied once at the start, so the lock is not held while the request runs.
    const QString locale = connection->withShared([](const LinkConnection::Shared& s) { return s.locale; });
    std::optional<JSONValue> result;
    std::exception_ptr failure;
    try {
        result = co_await execute(request.method, request.params, locale, connection->role(), connection->peer());
    } catch (...) {
        // Kept instead of answered here, so that success and failure both pass through finishOne()
        // exactly once; a missed call would leave serve() waiting and use up a place for good.
        failure = std::current_exception();
    }
    // The place is freed before the answer is sent, so a peer that sends its next request on
    // getting this answer does not find the old one still counted.
    flight->finishOne();
    if (failure) {
        sendFailure(*connection, request.id, failure);
        co_return;
    }
    const bool isUpdate = request.method == u"app.prepareUpdate" && m_parts.update;
    // The responder hears of these two answers only. Another result of the method is sent below
    // like that of any other request.
    if (isUpdate && (*result == toJSON(LinkUpdateAnswer::ok) || *result == toJSON(LinkUpdateAnswer::busy))) {
        const LinkUpdateAnswer answer =
            *result == toJSON(LinkUpdateAnswer::ok) ? LinkUpdateAnswer::ok : LinkUpdateAnswer::busy;
        // The callback holds the responder itself and not the dispatcher. When send() cannot write
        // the message the callback never runs, and answerSent() is not called.
        connection->send(RPCMessage::result(request.id, *result), [update = m_parts.update, answer] {
            // Written on the I/O thread; the responder lives on the GUI thread.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [update, answer] { update->answerSent(answer); }, Qt::QueuedConnection);
        });
        co_return;
    }
    connection->send(RPCMessage::result(request.id, *result));
}

QCoro::Task<JSONValue> LinkDispatcher::execute(QString method, std::optional<JSONValue> params, QString locale,
                                               LinkCallerRole role, QString peer) const
{
    // The family, day and update methods are settled before the request id is looked at, so an id
    // given with them is neither checked nor cached.
    if (method.startsWith(u"family.")) {
        if (!m_parts.family || method != u"family.status")
            throw methodNotFound();
        co_return (co_await m_parts.family->run(locale)).toJSON();
    }
    if (method.startsWith(u"day."))
        co_return co_await routeDay(method, params, role);
    if (method == u"app.prepareUpdate") {
        if (role == LinkCallerRole::sibling || !m_parts.update)
            throw methodNotFound();
        co_return toJSON(co_await m_parts.update->prepareUpdate());
    }
    const JSONValue::Object* object = nonEmptyObject(params);
    // Without an object the iterator is an empty one that must not be used; `hasRequestId` tests
    // the object first for that reason.
    const auto requestId = object ? object->find(QStringLiteral("requestId")) : JSONValue::Object::const_iterator();
    const bool hasRequestId = object && requestId != object->end();
    if (hasRequestId) {
        const QString* text = requestId->second.string();
        // An id that is present but no text, empty or too long is an error, even for a method that
        // needs none.
        if (!text || text->isEmpty() || text->toUtf8().size() > maxRequestIdBytes)
            throw invalidParams(QStringLiteral("invalid requestId"));
        // Peer and method go into the key beside the id, so the id alone does not tie two requests
        // together. `peer` is moved from here and not used again.
        const RequestIdCache::Key key = RequestIdCache::Key::make(std::move(peer), method, requestId->second);
        // Named, not a temporary of the co_await expression: GCC 12 destroys such closures twice.
        RequestIdCache::Work work = [this, method, params]() { return route(method, params); };
        co_return co_await m_parts.cache->run(key, params, std::move(work));
    }
    if (requestIdRequired().contains(method))
        throw invalidParams(QStringLiteral("requestId required"));
    co_return co_await route(method, params);
}

// The cached and the plain way both end up here. Family and day methods do not arrive, as
// execute() has already taken them.
QCoro::Task<JSONValue> LinkDispatcher::route(QString method, std::optional<JSONValue> params) const
{
    if (method.startsWith(u"notices."))
        co_return co_await routeNotices(method, params);
    if (method.startsWith(u"search."))
        co_return co_await routeSearch(method, params);
    co_return co_await routeHandler(method, params);
}

QCoro::Task<JSONValue> LinkDispatcher::routeDay(QString method, std::optional<JSONValue> params,
                                                LinkCallerRole role) const
{
    if (!m_parts.day || method != u"day.entries")
        throw methodNotFound();
    const JSONValue::Object* object = nonEmptyObject(params);
    const auto dayMember = object ? object->find(QStringLiteral("day")) : JSONValue::Object::const_iterator();
    const QString* dayText = object && dayMember != object->end() ? dayMember->second.string() : nullptr;
    // A missing member, one that is no text and a text that names no LinkDay all come out as
    // nothing here and get the same error.
    const std::optional<LinkDay> day = dayText ? fromRaw<LinkDay>(*dayText) : std::nullopt;
    if (!day)
        throw invalidParams();
    const QList<LinkDayEntry> entries = co_await m_parts.day->run(*day, role);
    co_return JSONValue::Object{
        {QStringLiteral("entries"), arrayOf(entries, [](const LinkDayEntry& e) { return e.toJSON(); })}};
}

QCoro::Task<JSONValue> LinkDispatcher::routeSearch(QString method, std::optional<JSONValue> params) const
{
    if (!m_parts.search || method != u"search.query")
        throw methodNotFound();
    const std::optional<LinkSearchQuery> query = LinkSearchQuery::parse(params);
    if (!query)
        throw invalidParams();
    // A query of blanks alone is valid and gets the empty result without running the search.
    if (query->query.trimmed().isEmpty())
        co_return LinkSearchResult::empty().toJSON();
    co_return (co_await m_parts.search->run(*query)).toJSON();
}

QCoro::Task<JSONValue> LinkDispatcher::routeNotices(QString method, std::optional<JSONValue> params) const
{
    if (!m_parts.notices)
        throw methodNotFound();
    const JSONValue::Object object = paramsObject(params);
    // Every notices method needs a session, and it is checked before the name: an unknown method
    // without a session gives invalid params, with one it gives method not found.
    const QString session = noticeField(object, QStringLiteral("session"));
    LinkNoticeHub& hub = *m_parts.notices;
    if (method == u"notices.watch") {
        const QList<LinkNotice> notices = co_await hub.watch(session);
        // The lease is a fixed number here and is not asked of the hub, so the two have to be kept
        // in step by hand.
        co_return JSONValue::Object{
            {QStringLiteral("leaseSeconds"), 60},
             {QStringLiteral("notices"), arrayOf(notices, [](const LinkNotice& n) { return n.toJSON(); })}};
    }
    if (method == u"notices.claim") {
        const bool granted = co_await hub.claim(session, noticeField(object, QStringLiteral("id")));
        co_return JSONValue::Object{{QStringLiteral("granted"), granted}};
    }
    if (method == u"notices.answer") {
        // Both fields are checked before the hub is called, so a bad one leaves the notice
        // untouched.
        const QString id = noticeField(object, QStringLiteral("id"));
        const QString action = noticeField(object, QStringLiteral("action"));
        co_return (co_await hub.answer(session, id, action)).toJSON();
    }
    if (method == u"notices.dismiss") {
        co_await hub.dismiss(session, noticeField(object, QStringLiteral("id")));
        co_return JSONValue::Object{};
    }
    if (method == u"notices.release") {
        co_await hub.release(session);
        co_return JSONValue::Object{};
    }
    throw methodNotFound();
}

QCoro::Task<JSONValue> LinkDispatcher::routeHandler(QString method, std::optional<JSONValue> params) const
{
    LinkAppHandler& handler = *m_parts.handler;
    if (method == u"app.status")
        co_return co_await handler.status();
    if (method == u"app.open") {
        const JSONValue::Object object = paramsObject(params);
        co_await handler.open(optionalString(object, QStringLiteral("view")),
                                             optionalString(object, QStringLiteral("id")));
        co_return JSONValue::Object{};
    }
    if (method == u"app.ask") {
        const JSONValue::Object object = paramsObject(params);
        const auto question = object.find(QStringLiteral("question"));
        if (question == object.end() || !question->second.string())
            throw invalidParams();
        const auto range = object.find(QStringLiteral("range"));
        std::optional<JSONValue> rangeValue;
        // A JSON null counts as no range. A value of any other type is handed to the handler
        // unchecked.
        if (range != object.end() && !range->second.isNull())
            rangeValue = range->second;
        co_return co_await handler.ask(*question->second.string(), rangeValue);
    }
    if (method == u"link.setWriter") {
        const JSONValue::Object object = paramsObject(params);
        const auto writer = object.find(QStringLiteral("writer"));
        const QString* text = writer == object.end() ? nullptr : writer->second.string();
        const std::optional<WriterMode> mode = text ? fromRaw<WriterMode>(*text) : std::nullopt;
        // Covers a missing writer, one that is no text and an unknown mode, before the handler is
        // asked to change anything.
        if (!mode)
            throw invalidParams();
        co_return writerAnswer(co_await handler.setWriter(*mode));
    }
    // Whatever has no branch of its own goes to the handler, unknown names included, so it is the
    // handler that decides on those. goesToHandlerCall() describes exactly the methods that get
    // this far.
    co_return co_await handler.call(method, params);
}

} // namespace BramwickLink
