/*
 * Records the calls made to a pretend core and gives each its outcome, sent by the test or stored
 * ahead. Calls enter through record(), request lines by way of receiveLine(); settle() then either
 * delivers a reply line or queues the resume of the waiting coroutine on the event loop.
 * settleAll() runs that loop until the count of resumes, shared by all fakes, is down to zero, and
 * the lookups go through it, so a test sees the state after its answers took effect.
 */
#include "TestSupport/FakeCore.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;

namespace TestSupport {

// Both functions hold a plain `this`, so nobody may write to the connection once the fake is gone,
// even while still sharing it.
FakeCore::FakeCore()
    : m_connection(std::make_shared<RPCConnection>(
          [this](const QByteArray& line) {
              receiveLine(line);
              return true;
          },
          [this](const QString&, double, std::optional<qint64> code) { loggedCodes.append(code); }, clock))
{
}

FakeCore::~FakeCore()
{
    // Its queued resumes go with its context and never run; later fakes must not wait for them.
    s_resuming -= m_queuedResumes;
}

QString FakeCore::defaultLabel(const QString& method, const JSONValue& params)
{
    if (method == u"settings.action")
        if (const JSONValue::Object* object = params.ifObject())
            // Kept in a local: the object hands out its member by value.
            if (const JSONValue action = object->value(u"action"_s); action.ifString())
                return action.ifString()->toString();
    return method;
}

// Outcomes stored ahead are matched by label alone. Queued ones are used up first, then the
// standing one: after next("a", 1) and always("a", 2), three calls of "a" get 1, 2 and 2.
FakeCore::CallRef FakeCore::record(const QString& method, JSONValue params, TimeLimit limit, std::optional<qint64> id)
{
    auto call = std::make_shared<Call>();
    call->id = id;
    call->method = method;
    call->label = labelOf(method, params);
    call->params = std::move(params);
    call->limit = limit;
    call->core = this;
    // Listed before it is settled, because a reply may set off further calls, which belong after
    // this one.
    m_calls.append(call);
    if (auto queued = m_next.find(call->label); queued != m_next.end() && !queued->isEmpty()) {
        const Outcome outcome = queued->takeFirst();
        settle(call, outcome.answer, outcome.error);
    } else if (const auto it = m_always.constFind(call->label); it != m_always.constEnd()) {
        settle(call, it->answer, it->error);
    }
    return call;
}

void FakeCore::receiveLine(const QByteArray& line)
{
    m_sent.append(line);
    const JSONValue request = JSONValue::parse(line);
    const JSONValue::Object& members = *request.ifObject();
    record(members.value(u"method"_s).ifString()->toString(), members.value(u"params"_s), std::nullopt,
           qint64(*members.value(u"id"_s).ifNumber()));
}

void FakeCore::settle(const CallRef& call, std::any answer, std::exception_ptr error)
{
    if (call->done) {
        ADD_FAILURE() << "the call of " << call->label.toStdString() << " was answered already";
        return;
    }
    call->done = true;
    call->answer = std::move(answer);
    call->error = std::move(error);
    if (call->id) {
        // A request line: the reply goes back as the core writes it, one line.
        QByteArray body;
        if (call->error) {
            // The code and message can be reached only by throwing the stored error again. A
            // request line must be failed with an RPCError; another type would leave settle() as
            // an exception.
            try {
                std::rethrow_exception(call->error);
            } catch (const RPCError& refusal) {
                body = R"("error":{"code":)" + QByteArray::number(refusal.code()) + R"(,"message":)" +
                       JSONValue(refusal.message()).serialize() + "}";
            }
        } else {
            // A reply line needs a JSONValue; a finished value of another type throws
            // std::bad_any_cast here.
            body = R"("result":)" + std::any_cast<JSONValue>(call->answer).serialize();
        }
        call->core->m_connection->deliver(R"({"jsonrpc":"2.0","id":)" + QByteArray::number(*call->id) + "," + body +
                                          "}\n");
        return;
    }
    call->core->resumeLater(call);
    // A call settled by record() has no waiter yet, as its coroutine suspends only afterwards.
    // Running the loop now would use up the queued resume while the handle is still null, and the
    // coroutine would never wake.
    if (!call->waiter)
        return; // answered as it was made: resumes when the test next looks or waits
    call->core->settleAll();
}

void FakeCore::resumeLater(const CallRef& call)
{
    ++s_resuming;
    ++m_queuedResumes;
    QMetaObject::invokeMethod(
        m_context.get(),
        [this, call] {
            // Counted down before the resume, since the woken code may look at the calls and so
            // enter settleAll(), which would otherwise wait for this very resume until its
            // deadline.
            --s_resuming;
            --m_queuedResumes;
            if (const std::coroutine_handle<> waiter = std::exchange(call->waiter, nullptr))
                waiter.resume();
        },
        Qt::QueuedConnection);
}

void FakeCore::settleAll()
{
    // Each round may resume further calls that were answered as they were made.
    QCoreApplication::processEvents();
    // Turns a resume that never comes into a test failure instead of a hang.
    const QDeadlineTimer bound(std::chrono::seconds(10));
    while (s_resuming > 0) {
        if (bound.hasExpired()) {
            ADD_FAILURE() << "answered calls did not resume";
            return;
        }
        QCoreApplication::processEvents();
    }
}

// Reached when a finished value is not exactly the method's result type: std::any_cast does not
// convert, so an int given for a qint64 ends here. The throw ends the waiting call like a refused
// one.
void FakeCore::wrongAnswer(const Call& call)
{
    ADD_FAILURE() << "answer of the wrong type for " << call.label.toStdString();
    throw RPCError(-99, u"WrongTestAnswer"_s);
}

const QList<FakeCore::CallRef>& FakeCore::calls()
{
    settleAll();
    return m_calls;
}

QStringList FakeCore::methods()
{
    QStringList names;
    for (const CallRef& call : calls())
        names.append(call->method);
    return names;
}

QStringList FakeCore::labels()
{
    QStringList names;
    for (const CallRef& call : calls())
        names.append(call->label);
    return names;
}

FakeCore::CallRef FakeCore::call(const QString& name, qsizetype n)
{
    // `n` counts down only on a match, as the name is tested first: with n = 1 the first match
    // lowers it to 0 and the second is returned.
    for (const CallRef& candidate : calls())
        if ((candidate->method == name || candidate->label == name) && n-- == 0)
            return candidate;
    return nullptr;
}

FakeCore::CallRef FakeCore::last(const QString& name)
{
    const QList<CallRef>& all = calls();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->method == name || (*it)->label == name)
            return *it;
    return nullptr;
}

FakeCore::CallRef FakeCore::pending(const QString& name)
{
    for (const CallRef& candidate : calls())
        if ((candidate->method == name || candidate->label == name) && !candidate->done)
            return candidate;
    return nullptr;
}

qsizetype FakeCore::count(const QString& name)
{
    const QList<CallRef>& all = calls();
    return std::count_if(all.begin(), all.end(),
                         [&](const CallRef& call) { return call->method == name || call->label == name; });
}

qsizetype FakeCore::pendingCount()
{
    const QList<CallRef>& all = calls();
    return std::count_if(all.begin(), all.end(), [](const CallRef& call) { return !call->done; });
}

bool FakeCore::fail(const QString& name, const RPCError& error)
{
    const CallRef waiting = pending(name);
    if (waiting)
        fail(waiting, error);
    return bool(waiting);
}

// Replaces a standing answer under the same label; outcomes queued with next() still go first.
void FakeCore::alwaysFail(const QString& name, const RPCError& error)
{
    m_always[name] = {{}, std::make_exception_ptr(error)};
}

// Done from the start, so it appears in the lists and counts, but pending() and pendingCount()
// pass over it.
void FakeCore::recordDone(const QString& name)
{
    auto call = std::make_shared<Call>();
    call->method = name;
    call->label = name;
    call->done = true;
    call->core = this;
    m_calls.append(call);
}

} // namespace TestSupport
