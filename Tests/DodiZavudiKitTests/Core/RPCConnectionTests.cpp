/*
 * Drives RPCConnection from both sides: a test issues calls, plays the core that answers them, and
 * checks results, log entries, open calls and events. In the first form the connection writes
 * through a function and is fed with deliver(), and a manual clock decides when time limits
 * expire. Answers find their calls by id, and as each test has a new connection its first call has
 * id 1. Another group decodes results on a worker thread, with semaphores holding the decoder at a
 * known point. The pipe tests use real descriptors, where the order of writing, closing and
 * running the event loop matters.
 */
#include "DodiZavudiKit/Core/RPCConnection.h"
#include "Platform/Sigpipe.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/RunTask.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QSocketNotifier>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

using namespace DodiZavudiKit;
using namespace std::chrono_literals;

namespace {

// One logged call or dropped line without its duration, so that entries can be compared exactly.
struct LogEntry {
    QString text;
    std::optional<qint64> code;
    bool operator==(const LogEntry&) const = default;
};

// Plays the core: records what the connection writes, answers through deliver().
class RPCConnectionTest : public ::testing::Test {
protected:
    RPCConnection::LogFunction logFunction()
    {
        return [this](const QString& text, double, std::optional<qint64> code) { log.append({text, code}); };
    }

    Platform::ManualClock clock;
    QList<QByteArray> sent;
    QList<LogEntry> log;
    // When false, the write is reported as failed, although the line is still recorded in sent.
    bool acceptWrites = true;
    // Declared last because both functions use the members above through this: they must exist
    // before the connection is built and outlive it.
    RPCConnection connection{[this](const QByteArray& line) {
                                 sent.append(line);
                                 return acceptWrites;
                             },
                             logFunction(), clock};

    void answer(const QByteArray& line) { connection.deliver(line + '\n'); }

    // Calls a test leaves waiting end now, while the clock and the log they write to still exist.
    void TearDown() override
    {
        connection.failAll(RPCError::disconnected());
        QCoreApplication::processEvents();
    }

    // Runs the task to its end and gives the code of the RPCError it threw, or 0 when it
    // succeeded. Other exceptions pass through and fail the test.
    template <typename T> static qint64 failureCode(QCoro::Task<T>&& task)
    {
        try {
            TestSupport::runTask(std::move(task));
        } catch (const RPCError& error) {
            return error.code();
        }
        return 0;
    }
};

// The ids are 1, 2, 3 and 4 in the order of the calls. The second call fails before anything is
// written but uses up its id, and the third is written and then refused, so the lines sent carry
// 1, 3 and 4 and two calls stay open.
TEST_F(RPCConnectionTest, WritesOneRequestLinePerCallWithIdsThatAreNeverReused)
{
    auto first = connection.call(u"settings.get"_qs, JSONValue::Object{{u"path"_qs, u"a/b"_qs}}, std::nullopt);
    // Infinity has no JSON form, so encoding throws a JSONError instead of an RPCError, and the
    // call leaves no log entry.
    EXPECT_THROW(
        TestSupport::runTask(connection.call(u"bad"_qs, std::numeric_limits<double>::infinity(), std::nullopt)),
        JSONError);
    acceptWrites = false;
    EXPECT_EQ(failureCode(connection.call(u"lost"_qs, JSONValue::Object{}, std::nullopt)), -1);
    acceptWrites = true;
    auto fourth = connection.call(u"core.hello"_qs, JSONValue::Object{}, std::nullopt);

    ASSERT_EQ(sent.size(), 3);
    EXPECT_EQ(sent[0], R"({"jsonrpc":"2.0","id":1,"method":"settings.get","params":{"path":"a\/b"}})"
                       "\n");
    EXPECT_EQ(sent[1], R"({"jsonrpc":"2.0","id":3,"method":"lost","params":{}})"
                       "\n");
    EXPECT_EQ(sent[2], R"({"jsonrpc":"2.0","id":4,"method":"core.hello","params":{}})"
                       "\n");
    EXPECT_EQ(connection.openCalls(), 2);
    EXPECT_TRUE(log.contains(LogEntry{u"lost"_qs, -1}));
    EXPECT_FALSE(std::any_of(log.begin(), log.end(), [](const LogEntry& e) { return e.text == u"bad"; }));
}

TEST_F(RPCConnectionTest, AnswersInReverseOrderReachTheirOwnCalls)
{
    auto first = connection.call(u"a"_qs, JSONValue(), std::nullopt);
    auto second = connection.call(u"b"_qs, JSONValue(), std::nullopt);
    answer(R"({"jsonrpc":"2.0","id":2,"result":"two"})");
    answer(R"({"jsonrpc":"2.0","id":1,"result":"one"})");
    // The answers are delivered before either task is awaited, so the results must be kept until
    // then.
    EXPECT_EQ(TestSupport::runTask(std::move(first)), JSONValue(u"one"_qs));
    EXPECT_EQ(TestSupport::runTask(std::move(second)), JSONValue(u"two"_qs));
    EXPECT_EQ(connection.openCalls(), 0);
    EXPECT_TRUE(log.contains(LogEntry{u"a"_qs, std::nullopt}));
}

struct AnswerCase {
    const char* name;
    QByteArray line;
    std::optional<JSONValue> result; // none: the call fails with `error`
    // Left at its default in the cases that succeed. A null answer is given as JSONValue(), which
    // is a value and not the same as an empty result.
    RPCError error = RPCError(0, {});
};

// WithParamInterface adds just the parameter; TestWithParam would bring in a second Test base
// beside the one of RPCConnectionTest.
class RPCConnectionAnswers : public RPCConnectionTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(RPCConnectionAnswers, ErrorWinsOverResultAndAMissingResultIsNull)
{
    auto call = connection.call(u"m"_qs, JSONValue::Object{}, std::nullopt);
    answer(GetParam().line);
    if (GetParam().result) {
        EXPECT_EQ(TestSupport::runTask(std::move(call)), *GetParam().result);
        return;
    }
    try {
        TestSupport::runTask(std::move(call));
        ADD_FAILURE() << "the call succeeded";
    } catch (const RPCError& error) {
        EXPECT_EQ(error, GetParam().error);
        EXPECT_TRUE(log.contains(LogEntry{u"m"_qs, GetParam().error.code()}));
    }
}

// An error that is not null decides the outcome even beside a result of 5, and a null error counts
// for nothing. An id of 1.0 equals 1, and a line with an id is taken as an answer even if it also
// has a method.
INSTANTIATE_TEST_SUITE_P(
    Cases, RPCConnectionAnswers,
    ::testing::Values(AnswerCase{"errorAndResult",
                                 R"({"id":1,"error":{"code":-32000,"message":"SharedDataLockedError"},"result":5})",
                                 std::nullopt, RPCError(-32000, u"SharedDataLockedError"_qs)},
                      AnswerCase{"nullErrorCountsAsAbsent", R"({"id":1,"error":null,"result":5})", JSONValue(5)},
                      AnswerCase{"nullResult", R"({"id":1,"result":null})", JSONValue()},
                      AnswerCase{"noResult", R"({"id":1})", JSONValue()},
                      AnswerCase{"answerCarryingAMethod", R"({"id":1,"method":"event","result":[1]})",
                                 JSONValue(JSONValue::Array{1})},
                      AnswerCase{"integralDoubleId", R"({"id":1.0,"result":true})", JSONValue(true)},
                      AnswerCase{"crBeforeNewline", "{\"id\":1,\"result\":2}\r", JSONValue(2)}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(RPCConnectionTest, TypedCallTurnsADecodingFailureIntoInvalidResult)
{
    // Throws an exception that is no RPCError when the result is not a number, as for null; the
    // connection has to turn it into code -2 and log the call with that code, not as a success.
    const RPCConnection::DecodeFunction<qint64> decodeInteger = [](const JSONValue& result) {
        const std::optional<double> number = result.ifNumber();
        if (!number)
            throw std::runtime_error("not a number");
        return qint64(*number);
    };
    auto good = connection.call<qint64>(u"count"_qs, JSONValue::Object{}, std::nullopt, decodeInteger);
    auto bad = connection.call<qint64>(u"count"_qs, JSONValue::Object{}, std::nullopt, decodeInteger);
    answer(R"({"id":1,"result":5.0})");
    answer(R"({"id":2,"result":null})");
    EXPECT_EQ(TestSupport::runTask(std::move(good)), 5);
    EXPECT_EQ(failureCode(std::move(bad)), -2);
    EXPECT_EQ(log, (QList<LogEntry>{{u"count"_qs, std::nullopt}, {u"count"_qs, -2}}));
}

TEST_F(RPCConnectionTest, TimeLimitsFailWithTimeoutAndALateAnswerIsUnknown)
{
    // The ids follow the order of the calls: limited 1, zero 2, answeredInTime 3, unlimited 4.
    auto limited = connection.call(u"slow"_qs, JSONValue::Object{}, 5000ms);
    auto zero = connection.call(u"zero"_qs, JSONValue::Object{}, 0ms);
    auto answeredInTime = connection.call(u"quick"_qs, JSONValue::Object{}, 5000ms);
    auto unlimited = connection.call(u"forever"_qs, JSONValue::Object{}, std::nullopt);

    answer(R"({"id":3,"result":"fast"})");
    EXPECT_EQ(TestSupport::runTask(std::move(answeredInTime)), JSONValue(u"fast"_qs));
    // A limit of 0 ms is due already, so advancing by nothing expires it.
    clock.advance(0ms);
    EXPECT_EQ(failureCode(std::move(zero)), -3);
    // One millisecond short of 5000 leaves limited and unlimited open; the next one ends limited.
    clock.advance(4999ms);
    EXPECT_EQ(connection.openCalls(), 2);
    clock.advance(1ms);
    EXPECT_EQ(failureCode(std::move(limited)), -3);

    // Id 1 belongs to the call that has just timed out, so its answer finds no call and is logged
    // as an unknown id.
    answer(R"({"id":1,"result":"late"})");
    EXPECT_TRUE(TestSupport::waitUntil([&] { return log.contains(LogEntry{u"rpc.unknownId"_qs, -32600}); }));
    // Even a day does not end a call without a limit; here it takes the end of the input.
    clock.advance(24h);
    EXPECT_EQ(connection.openCalls(), 1);
    connection.finish();
    EXPECT_EQ(failureCode(std::move(unlimited)), -1);
}

// However a call with a time limit ends, its timer goes with it: finished calls must not pile up
// timers that wait out their full limit.
struct CallEnd {
    const char* name;
    std::function<void(RPCConnection&)> end;
    qint64 code; // 0: the call succeeds
};

class RPCConnectionTimeLimitTimers : public RPCConnectionTest, public ::testing::WithParamInterface<CallEnd> {};

TEST_P(RPCConnectionTimeLimitTimers, AreGoneOnceTheCallHasEnded)
{
    auto call = connection.call(u"m"_qs, JSONValue::Object{}, 30000ms);
    auto other = connection.call(u"other"_qs, JSONValue::Object{}, 30000ms);
    ASSERT_EQ(clock.pendingTimers(), 2);

    GetParam().end(connection);
    EXPECT_EQ(failureCode(std::move(call)), GetParam().code);
    // An answer ends just the first call, so one timer must remain for the other, while failAll
    // and finish end both and leave none. Comparing the timers with openCalls() covers both
    // outcomes.
    EXPECT_EQ(clock.pendingTimers(), connection.openCalls());
    connection.failAll(RPCError::timeout());
    EXPECT_EQ(clock.pendingTimers(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, RPCConnectionTimeLimitTimers,
                         ::testing::Values(CallEnd{"answer",
                                                   [](RPCConnection& c) {
                                                       c.deliver(R"({"id":1,"result":1})"
                                                                 "\n");
                                                   },
                                                   0},
                                           CallEnd{"errorAnswer",
                                                   [](RPCConnection& c) {
                                                       c.deliver(R"({"id":1,"error":{"code":-32000,"message":"x"}})"
                                                                 "\n");
                                                   },
                                                   -32000},
                                           CallEnd{"failAll",
                                                   [](RPCConnection& c) { c.failAll(RPCError::invalidResult()); }, -2},
                                           CallEnd{"inputEnds", [](RPCConnection& c) { c.finish(); }, -1}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The same with the real clock: the answered call's timer is gone at once.
TEST(RPCConnectionSystemClock, AnAnsweredCallLeavesNoTimerBehind)
{
    Platform::SystemClock clock;
    // No log function is given, and the write function claims success without writing anything.
    RPCConnection connection([](const QByteArray&) { return true; }, nullptr, clock);
    auto call = connection.call(u"m"_qs, JSONValue::Object{}, 30000ms);
    EXPECT_EQ(clock.pendingTimers(), 1);
    connection.deliver(R"({"id":1,"result":true})"
                       "\n");
    EXPECT_EQ(TestSupport::runTask(std::move(call)), JSONValue(true));
    EXPECT_EQ(clock.pendingTimers(), 0);
}

struct InvalidCase {
    const char* name;
    QByteArray line;
    LogEntry record;
};

class RPCConnectionInvalidLines : public RPCConnectionTest, public ::testing::WithParamInterface<InvalidCase> {};

TEST_P(RPCConnectionInvalidLines, AreLoggedDroppedAndNeverEndACall)
{
    auto call = connection.call(u"m"_qs, JSONValue::Object{}, std::nullopt);
    answer(GetParam().line);
    EXPECT_TRUE(TestSupport::waitUntil([&] { return log.contains(GetParam().record); }));
    // The call with id 1 must survive the bad line and still take its proper answer afterwards.
    EXPECT_EQ(connection.openCalls(), 1);
    answer(R"({"id":1,"result":"ok"})");
    EXPECT_EQ(TestSupport::runTask(std::move(call)), JSONValue(u"ok"_qs));
}

// A line that cannot be read as a message, either because it is no JSON object or because a member
// has the wrong type, gets the JSON-RPC code for a parse error.
const LogEntry invalidLine{u"rpc.invalidLine"_qs, -32700};
// A line that can be read but is neither an answer nor an event gets the code for an invalid
// request.
const LogEntry invalidMessage{u"rpc.invalidMessage"_qs, -32600};

// Similar lines fall on different sides of the two codes: an id given as text is an invalid line,
// an id of null an invalid message; params without a name are an invalid line, missing params an
// invalid message.
INSTANTIATE_TEST_SUITE_P(
    Cases, RPCConnectionInvalidLines,
    ::testing::Values(InvalidCase{"notJson", "hello", invalidLine},
                      InvalidCase{"batch", R"([{"id":1,"result":1}])", invalidLine},
                      InvalidCase{"onlyCr", "\r", invalidLine},
                      InvalidCase{"stringId", R"({"id":"1","result":1})", invalidLine},
                      InvalidCase{"fractionalId", R"({"id":1.5,"result":1})", invalidLine},
                      InvalidCase{"errorWithoutMessage", R"({"id":1,"error":{"code":-1}})", invalidLine},
                      InvalidCase{"errorCodeAsText", R"({"id":1,"error":{"code":"x","message":"m"}})", invalidLine},
                      InvalidCase{"methodNotText", R"({"id":1,"method":7,"result":1})", invalidLine},
                      InvalidCase{"paramsWithoutName", R"({"method":"event","params":{"data":1}})", invalidLine},
                      InvalidCase{"nullId", R"({"id":null,"result":1})", invalidMessage},
                      InvalidCase{"otherMethod", R"({"method":"notify","params":{"name":"x"}})", invalidMessage},
                      InvalidCase{"eventWithoutParams", R"({"method":"event"})", invalidMessage},
                      InvalidCase{"unknownId", R"({"id":99,"result":1})", LogEntry{u"rpc.unknownId"_qs, -32600}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(RPCConnectionTest, PublishesEventsInOrderUntilTheChannelEnds)
{
    answer(R"({"jsonrpc":"2.0","method":"event","params":{"name":"settings.changed","data":{"a":1}}})");
    answer(R"({"method":"event","params":{"name":"layout.changed"}})");
    // The events are read after the channel has ended: the two already received still come out,
    // and then next() gives an empty value instead of waiting.
    connection.finish();
    auto e1 = TestSupport::runTask(connection.events().next());
    auto e2 = TestSupport::runTask(connection.events().next());
    auto end = TestSupport::runTask(connection.events().next());
    EXPECT_EQ(e1, (CoreEvent{u"settings.changed"_qs, JSONValue::Object{{u"a"_qs, 1}}}));
    EXPECT_EQ(e2, (CoreEvent{u"layout.changed"_qs, JSONValue()}));
    EXPECT_FALSE(end.has_value());
}

TEST_F(RPCConnectionTest, FailAllWithAnotherErrorKeepsTheConnectionOpen)
{
    auto waiting = connection.call(u"m"_qs, JSONValue::Object{}, 1000ms);
    connection.failAll(RPCError::invalidResult());
    EXPECT_EQ(connection.openCalls(), 0);
    EXPECT_EQ(failureCode(std::move(waiting)), -2);
    clock.advance(2000ms); // its cancelled time limit does nothing

    // The failed call used id 1 and the ids go on from there, so the answer below names 2.
    auto later = connection.call(u"n"_qs, JSONValue::Object{}, std::nullopt);
    EXPECT_EQ(sent.size(), 2);
    EXPECT_FALSE(connection.isClosed());
    answer(R"({"id":2,"result":1})");
    EXPECT_EQ(TestSupport::runTask(std::move(later)), JSONValue(1));
}

TEST_F(RPCConnectionTest, DisconnectingFailsWaitingCallsClosesOnceAndRefusesLaterCalls)
{
    auto first = connection.call(u"a"_qs, JSONValue::Object{}, std::nullopt);
    connection.failAll(RPCError::disconnected());
    // The connection is closed by now: the call fails without writing a line, hence one entry in
    // sent, but is still logged.
    auto second = connection.call(u"b"_qs, JSONValue::Object{}, std::nullopt);
    connection.failAll(RPCError::disconnected());

    EXPECT_EQ(failureCode(std::move(first)), -1);
    EXPECT_EQ(failureCode(std::move(second)), -1);
    EXPECT_EQ(sent.size(), 1);
    EXPECT_TRUE(connection.isClosed());
    EXPECT_TRUE(connection.events().isFinished());
    EXPECT_TRUE(log.contains(LogEntry{u"b"_qs, -1}));
}

TEST_F(RPCConnectionTest, InputEndingInsideALineDropsItAndFailsTheCall)
{
    auto call = connection.call(u"m"_qs, JSONValue::Object{}, std::nullopt);
    connection.deliver(R"({"id":1,"res)");
    connection.finish();
    // Joined, the two pieces would be a valid answer to id 1; since the input ended between them,
    // the second must be ignored.
    connection.deliver(R"(ult":1})"
                       "\n");
    EXPECT_EQ(failureCode(std::move(call)), -1);
}

TEST_F(RPCConnectionTest, LargeLinesAreHandledInArrivalOrderAndBeforeTheEnd)
{
    const QByteArray large = QByteArray(R"({"id":1,"result":")") + QByteArray(512 * 1024, 'x') +
                             R"("})"
                             "\n";
    auto call = connection.call(u"m"_qs, JSONValue::Object{}, std::nullopt);
    // The small event stands between two lines of more than 512 KiB, so it would overtake if large
    // lines were handled aside without keeping the order.
    connection.deliver(QByteArray(R"({"method":"event","params":{"name":"first","data":")") +
                       QByteArray(512 * 1024, 'y') +
                       R"("}})"
                       "\n"
                       R"({"method":"event","params":{"name":"second"}})"
                       "\n" +
                       large);
    // Called right after the delivery, with no event loop in between: the end has to wait behind
    // lines still being handled, or the call would fail and the events be lost.
    connection.finish();

    EXPECT_EQ(TestSupport::runTask(std::move(call)).ifString()->utf8().size(), std::size_t(512 * 1024));
    EXPECT_EQ(TestSupport::runTask(connection.events().next())->name, u"first"_qs);
    EXPECT_EQ(TestSupport::runTask(connection.events().next())->name, u"second"_qs);
    EXPECT_FALSE(TestSupport::runTask(connection.events().next()).has_value());
    EXPECT_TRUE(connection.isClosed());
}

// A broken core writing a line with no end in sight: it is dropped as one invalid line, and the
// answer after it still reaches its call.
TEST_F(RPCConnectionTest, ALineOver64MiBIsDroppedAsAnInvalidLine)
{
    auto call = connection.call(u"m"_qs, JSONValue::Object{}, std::nullopt);
    const QByteArray mebibyte(1024 * 1024, 'x');
    // 65 pieces of 1 MiB exceed the limit of 64 MiB before a newline comes; the newline below ends
    // the dropped line, and the answer starts afresh.
    for (int i = 0; i < 65; ++i)
        connection.deliver(mebibyte);
    connection.deliver("\n"
                       R"({"id":1,"result":2})"
                       "\n");
    EXPECT_EQ(TestSupport::runTask(std::move(call)), JSONValue(2));
    // The whole log is compared, so the overlong line may be reported once and not per delivery.
    EXPECT_EQ(log, (QList<LogEntry>{{u"rpc.invalidLine"_qs, -32700}, {u"m"_qs, std::nullopt}}));
}

// Calls decoded on the worker that reads their answer line, with a decoder straight from the result's
// bytes: it reads them as JSON, declines the result "tree" and fails on the result "throw".
struct Decoded {
    QString from; // "bytes" or "tree"
    JSONValue value;
    bool operator==(const Decoded&) const = default;
};

// Written by the bytes decoder on a worker thread and read by the test, hence the mutex.
struct BytesDecoderLog {
    std::mutex mutex;
    QList<QByteArray> seen;
    QThread* thread = nullptr;
};
// Global because the decoder is passed as a plain function pointer and has no state of its own;
// SetUp clears it so that tests do not see each other's entries.
BytesDecoderLog bytesDecoderLog;

// Three outcomes steer the connection: a value completes the call, an empty optional sends the
// result on to the tree decoder, and an exception fails the call with -2.
std::optional<Decoded> decodeFromBytes(QByteArrayView result)
{
    {
        // Noted before parsing, so that declined and failing results count as seen too.
        std::lock_guard lock(bytesDecoderLog.mutex);
        bytesDecoderLog.seen.append(result.toByteArray());
        bytesDecoderLog.thread = QThread::currentThread();
    }
    std::optional<JSONValue> value;
    try {
        value = JSONValue::parse(result);
    } catch (const JSONError&) {
        // Bytes that are no JSON are declined, not thrown: the usual reading of the line then
        // decides, and it refuses them.
        return std::nullopt;
    }
    if (*value == JSONValue(u"tree"_qs))
        return std::nullopt;
    if (*value == JSONValue(u"throw"_qs))
        throw std::runtime_error("does not fit");
    return Decoded{u"bytes"_qs, *value};
}

// Throws on the same text as the bytes decoder, so that the tree route has a failing case of its
// own; the from member tells the tests which route a value took.
Decoded decodeFromTree(const JSONValue& result)
{
    if (result == JSONValue(u"throw"_qs))
        throw std::runtime_error("does not fit");
    return {u"tree"_qs, result};
}

class RPCConnectionDecodedOnWorker : public RPCConnectionTest {
protected:
    void SetUp() override
    {
        std::lock_guard lock(bytesDecoderLog.mutex);
        bytesDecoderLog.seen.clear();
        bytesDecoderLog.thread = nullptr;
    }
    QCoro::Task<Decoded> decodedCall(RPCConnection::Timeout timeout = std::nullopt)
    {
        return connection.callDecodedOnWorker<Decoded>(u"m"_qs, JSONValue::Object{}, timeout, &decodeFromTree,
                                                       &decodeFromBytes);
    }
    QList<QByteArray> bytesSeen()
    {
        std::lock_guard lock(bytesDecoderLog.mutex);
        return bytesDecoderLog.seen;
    }
};

struct DecodedCase {
    const char* name;
    QByteArray line;
    std::optional<Decoded> value; // none: the call fails with `code`
    QByteArray bytesSeen = {};    // empty: the bytes decoder is not asked
    qint64 code = 0;
};

class RPCConnectionDecodedAnswers : public RPCConnectionDecodedOnWorker,
                                    public ::testing::WithParamInterface<DecodedCase> {};

TEST_P(RPCConnectionDecodedAnswers, TakeTheBytesOnlyFromAPlainAnswer)
{
    const DecodedCase& c = GetParam();
    auto call = decodedCall();
    answer(c.line);
    if (c.value) {
        EXPECT_EQ(TestSupport::runTask(std::move(call)), *c.value);
        EXPECT_TRUE(log.contains(LogEntry{u"m"_qs, std::nullopt}));
    } else {
        EXPECT_EQ(failureCode(std::move(call)), c.code);
        EXPECT_TRUE(log.contains(LogEntry{u"m"_qs, c.code}));
    }
    // An empty expectation stands for no call of the bytes decoder, not for a call with empty
    // bytes.
    EXPECT_EQ(bytesSeen(), c.bytesSeen.isEmpty() ? QList<QByteArray>{} : QList<QByteArray>{c.bytesSeen});
}

const JSONValue pair = JSONValue::Array{1, 2};

INSTANTIATE_TEST_SUITE_P(
    Cases, RPCConnectionDecodedAnswers,
    ::testing::Values(
        DecodedCase{"plain", R"({"jsonrpc":"2.0","id":1,"result":{"a":[1,2]}})",
                    Decoded{u"bytes"_qs, JSONValue::Object{{u"a"_qs, pair}}}, R"({"a":[1,2]})"},
        DecodedCase{"spacedResultFirst", "{ \"result\" : [1, 2]\t, \"id\" : 1 }\r", Decoded{u"bytes"_qs, pair},
                    "[1, 2]"},
        DecodedCase{"textResult", R"({"id":1,"result":"a,b}"})", Decoded{u"bytes"_qs, u"a,b}"_qs}, R"("a,b}")"},
        DecodedCase{"declinedGoesThroughTheTree", R"({"id":1,"result":"tree"})", Decoded{u"tree"_qs, u"tree"_qs},
                    R"("tree")"},
        DecodedCase{"throwFailsTheCall", R"({"id":1,"result":"throw"})", std::nullopt, R"("throw")", -2},
        DecodedCase{"treeThrowFailsTheCall", R"({"id":1,"result":"throw","result":"throw"})", std::nullopt, {}, -2},
        DecodedCase{"errorAnswer",
                    R"({"id":1,"result":5,"error":{"code":-32000,"message":"SharedDataLockedError"}})",
                    std::nullopt,
                    {},
                    -32000},
        DecodedCase{"nullErrorBesideTheResult", R"({"id":1,"error":null,"result":5})", Decoded{u"tree"_qs, 5}},
        DecodedCase{"duplicateResultLastWins", R"({"id":1,"result":1,"result":2})", Decoded{u"tree"_qs, 2}},
        DecodedCase{"duplicateId", R"({"id":1,"id":1,"result":1})", Decoded{u"tree"_qs, 1}},
        DecodedCase{"answerCarryingAMethod", R"({"id":1,"method":"event","result":1})", Decoded{u"tree"_qs, 1}},
        DecodedCase{"integralDoubleId", R"({"id":1.0,"result":1})", Decoded{u"tree"_qs, 1}},
        DecodedCase{"escapedKeys", R"({"\u0069d":1,"r\u0065sult":[1,2]})", Decoded{u"bytes"_qs, pair}, "[1,2]"},
        DecodedCase{"noResult", R"({"id":1})", Decoded{u"tree"_qs, JSONValue()}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Lines the usual reading refuses stay refused, however much of them the bytes decoder would take.
class RPCConnectionDecodedInvalidLines : public RPCConnectionDecodedOnWorker,
                                         public ::testing::WithParamInterface<InvalidCase> {};

TEST_P(RPCConnectionDecodedInvalidLines, AreLoggedAndLeaveTheCallWaiting)
{
    auto call = decodedCall();
    answer(GetParam().line);
    EXPECT_TRUE(TestSupport::waitUntil([&] { return log.contains(GetParam().record); }));
    EXPECT_EQ(connection.openCalls(), 1);
    answer(R"({"id":1,"result":"ok"})");
    // The bad line must not push the call onto the tree route: its real answer is still decoded
    // from the bytes.
    EXPECT_EQ(TestSupport::runTask(std::move(call)), (Decoded{u"bytes"_qs, u"ok"_qs}));
}

// Several of these hold a complete id and result, so a reader that stopped there would accept
// them. In trailingBytes the line goes on after the closing brace, and in versionNotText the
// answer sits inside an array that is never closed.
INSTANTIATE_TEST_SUITE_P(
    Cases, RPCConnectionDecodedInvalidLines,
    ::testing::Values(InvalidCase{"resultNotJson", R"({"id":1,"result":tru})", invalidLine},
                      InvalidCase{"resultUnclosed", R"({"id":1,"result":[1,2})", invalidLine},
                      InvalidCase{"trailingBytes", R"({"id":1,"result":1} 2)", invalidLine},
                      InvalidCase{"invalidUtf8", "{\"jsonrpc\":\"\xff\",\"id\":1,\"result\":1}", invalidLine},
                      InvalidCase{"controlCharacter", "{\"jsonrpc\":\"2\x01\",\"id\":1,\"result\":1}", invalidLine},
                      InvalidCase{"byteOrderMark", "\xef\xbb\xbf{\"id\":1,\"result\":1}", invalidLine},
                      InvalidCase{"versionNotText", R"({"jsonrpc":[2,{"id":1,"result":1})", invalidLine},
                      InvalidCase{"stringId", R"({"id":"1","result":1})", invalidLine},
                      InvalidCase{"unknownId", R"({"id":2,"result":1})", LogEntry{u"rpc.unknownId"_qs, -32600}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(RPCConnectionDecodedOnWorker, DecodesOffTheGuiThreadAndBesideOtherCalls)
{
    auto decoded = decodedCall();
    auto plain = connection.call(u"n"_qs, JSONValue::Object{}, std::nullopt);
    answer(R"({"id":2,"result":"plain"})");
    answer(R"({"id":1,"result":[1,2]})");
    EXPECT_EQ(TestSupport::runTask(std::move(plain)), JSONValue(u"plain"_qs));
    EXPECT_EQ(TestSupport::runTask(std::move(decoded)), (Decoded{u"bytes"_qs, pair}));
    EXPECT_EQ(bytesSeen(), QList<QByteArray>{"[1,2]"});
    // Held for reading the thread member, which the worker writes under the same mutex.
    std::lock_guard lock(bytesDecoderLog.mutex);
    EXPECT_NE(bytesDecoderLog.thread, QThread::currentThread());
}

// The time limit runs on while the worker decodes: a value that comes too late finds no call.
TEST_F(RPCConnectionDecodedOnWorker, TheTimeLimitStillEndsACallWhoseAnswerIsBeingDecoded)
{
    // Static because the lambda becomes a function pointer and cannot capture. Both start at 0:
    // entered tells the test that decoding has begun, and release keeps the worker there until the
    // test lets it go.
    static QSemaphore entered, release;
    const auto slowDecoder = [](QByteArrayView) -> std::optional<Decoded> {
        entered.release();
        release.acquire();
        return Decoded{u"bytes"_qs, JSONValue()};
    };
    auto call =
        connection.callDecodedOnWorker<Decoded>(u"m"_qs, JSONValue::Object{}, 1000ms, &decodeFromTree, +slowDecoder);
    answer(R"({"id":1,"result":1})");
    // The clock may move only once the decoder is running; otherwise the limit could expire before
    // the answer was taken up, which is a different case.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return entered.tryAcquire(); }));
    clock.advance(1000ms);
    EXPECT_EQ(failureCode(std::move(call)), -3);
    // Lets the worker finish; its value for id 1 now finds no call and is logged as an unknown id.
    release.release();
    EXPECT_TRUE(TestSupport::waitUntil([&] { return log.contains(LogEntry{u"rpc.unknownId"_qs, -32600}); }));
    EXPECT_EQ(log.first(), (LogEntry{u"m"_qs, -3}));
}

// The pipe form: the test holds the other ends of the core's two pipes.
class RPCConnectionPipeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Some tests write to a pipe whose reader is gone; ignoring SIGPIPE makes that an error
        // return instead of the end of the process.
        Platform::ignoreSigpipe();
        ASSERT_EQ(::pipe2(toApp, O_CLOEXEC), 0);
        ASSERT_EQ(::pipe2(toCore, O_CLOEXEC), 0);
        // The connection reads from toApp[0] and writes to toCore[1]; the other two ends stay with
        // the test, and TearDown closes just those.
        connection = std::make_unique<RPCConnection>(toApp[0], toCore[1], RPCConnection::LogFunction{});
    }
    void TearDown() override
    {
        // The connection goes first, while the test's ends are still held. An end of -1 was closed
        // by the test itself, and closing its old number again could hit another descriptor.
        connection.reset();
        for (int fd : {toApp[1], toCore[0]})
            if (fd >= 0)
                ::close(fd);
    }
    void coreWrites(const QByteArray& bytes)
    {
        // For short texts, which the pipe takes whole before anyone reads; longer ones go through
        // coreWritesAside().
        ASSERT_EQ(::write(toApp[1], bytes.constData(), bytes.size()), bytes.size());
    }
    void coreEndsOutput() { ::close(std::exchange(toApp[1], -1)); }
    // More than the pipe holds: written from a thread of its own while the event loop reads.
    std::jthread coreWritesAside(QByteArray bytes)
    {
        // Takes the descriptor by value, so the thread does not read toApp while the test changes
        // it. The returned thread is joined when the test's variable goes out of scope, before
        // TearDown, so by then the bytes must have been read or the pipe broken; otherwise the
        // join would not return.
        return std::jthread([this, fd = toApp[1], bytes = std::move(bytes)] {
            for (qsizetype at = 0; at < bytes.size();) {
                // One write may take just a part, so the next goes on from the new position; an
                // error, such as a broken pipe, ends the thread with written still false.
                const ssize_t n = ::write(fd, bytes.constData() + at, std::size_t(bytes.size() - at));
                if (n <= 0)
                    return;
                at += n;
            }
            written = true;
        });
    }
    // Everything written aside was read by the connection.
    bool allWrittenWasRead() const
    {
        int waiting = -1;
        // FIONREAD gives the number of bytes still lying in the pipe. The written flag is checked
        // first, since an empty pipe alone could be a pause between two writes.
        return written && ::ioctl(toApp[0], FIONREAD, &waiting) == 0 && waiting == 0;
    }

    // The -1 keeps TearDown from closing a descriptor that was never opened when SetUp stops
    // early.
    int toApp[2]{-1, -1};
    int toCore[2]{-1, -1};
    std::unique_ptr<RPCConnection> connection;
    std::atomic<bool> written{false};
};

TEST_F(RPCConnectionPipeTest, AWriteToAClosedPipeFailsTheCallAtOnce)
{
    ::close(std::exchange(toCore[0], -1));
    // No event loop runs before the check of openCalls(), so the failed write must end the call
    // within call() itself.
    auto call = connection->call(u"m"_qs, JSONValue::Object{}, std::nullopt);
    EXPECT_EQ(connection->openCalls(), 0);
    try {
        TestSupport::runTask(std::move(call));
        ADD_FAILURE() << "the call succeeded";
    } catch (const RPCError& error) {
        EXPECT_EQ(error, RPCError::disconnected());
    }
}

TEST_F(RPCConnectionPipeTest, ALargeRequestGoesOutWhileTheEventLoopRuns)
{
    const QString big(2 * 1024 * 1024, u'x');
    auto call = connection->call(u"echo"_qs, big, std::nullopt); // returns although the pipe holds far less

    QByteArray received;
    ::fcntl(toCore[0], F_SETFL, O_NONBLOCK);
    // This reader works on the same event loop that waitUntil runs for the connection, so the pipe
    // is emptied while the rest of the request is still going out.
    QSocketNotifier reader(toCore[0], QSocketNotifier::Read);
    QObject::connect(&reader, &QSocketNotifier::activated, &reader, [&] {
        char buffer[65536];
        // The descriptor is non-blocking, so read gives -1 on an empty pipe and the loop ends; a
        // blocking read would hold up the event loop.
        for (ssize_t n; (n = ::read(toCore[0], buffer, sizeof buffer)) > 0;)
            received.append(buffer, n);
    });
    ASSERT_TRUE(TestSupport::waitUntil([&] { return received.endsWith('\n'); }));
    // The 53 bytes are 49 up to and including the colon after params, two quotes, the closing
    // brace and the newline; the text has nothing to escape and stays at 2097152 bytes.
    EXPECT_EQ(received.size(), 2 * 1024 * 1024 + 53); // the request around the text
    coreWrites(R"({"id":1,"result":"done"})"
               "\n");
    EXPECT_EQ(TestSupport::runTask(std::move(call)), JSONValue(u"done"_qs));
}

// Requests still queued behind a full pipe never reach the core once the pipe breaks: their calls fail
// at once instead of waiting for an answer that cannot come.
TEST_F(RPCConnectionPipeTest, QueuedRequestsFailAtOnceWhenTheCoreInputBreaks)
{
    // Far more than the pipe holds, so part of it stays queued and the small request has to wait
    // behind it.
    auto large = connection->call(u"big"_qs, QString(2 * 1024 * 1024, u'x'), std::nullopt);
    auto queued = connection->call(u"small"_qs, JSONValue::Object{}, std::chrono::milliseconds(60000));
    EXPECT_EQ(connection->openCalls(), 2);
    ::close(std::exchange(toCore[0], -1));

    for (auto* call : {&large, &queued}) {
        try {
            // The limit of 5 s is far below the 60 s of the small call, so a pass cannot come from
            // that call's time limit.
            TestSupport::runTask(std::move(*call), 5s);
            ADD_FAILURE() << "the call succeeded";
        } catch (const RPCError& error) {
            EXPECT_EQ(error, RPCError::disconnected());
        }
    }
    EXPECT_EQ(connection->openCalls(), 0);
    EXPECT_FALSE(connection->isClosed()) << "the channel ends only with the core's output";
}

TEST_F(RPCConnectionPipeTest, WhatIsInThePipeWhenItEndsIsDeliveredBeforeTheRestFails)
{
    auto answered = connection->call(u"a"_qs, JSONValue::Object{}, std::nullopt);
    auto unanswered = connection->call(u"b"_qs, JSONValue::Object{}, std::nullopt);
    coreWrites(R"({"id":1,"result":"kept"})"
               "\n"
               R"({"method":"event","params":{"name":"last"}})"
               "\n");
    // Closed before the test runs the event loop, so the end of the input follows directly on the
    // two lines and must not overtake them.
    coreEndsOutput();

    EXPECT_EQ(TestSupport::runTask(std::move(answered)), JSONValue(u"kept"_qs));
    EXPECT_THROW(TestSupport::runTask(std::move(unanswered)), RPCError);
    EXPECT_EQ(TestSupport::runTask(connection->events().next()), (CoreEvent{u"last"_qs, JSONValue()}));
    EXPECT_FALSE(TestSupport::runTask(connection->events().next()).has_value());
    EXPECT_TRUE(connection->isClosed());
}

// A long line is read to its end off the event loop; the short lines around it, in the same writes,
// keep their order.
TEST_F(RPCConnectionPipeTest, ShortLinesAroundALongOneKeepTheirOrder)
{
    auto call = connection->call(u"m"_qs, JSONValue::Object{}, std::nullopt);
    const QByteArray event = R"({"method":"event","params":{"name":"%1"}})"
                             "\n";
    // replace changes the array in place, so each event is made from a copy of the template.
    auto writer = coreWritesAside(QByteArray(event).replace("%1", "before") + R"({"id":1,"result":")" +
                                  QByteArray(3 * 1024 * 1024, 'x') +
                                  R"("})"
                                  "\n" +
                                  QByteArray(event).replace("%1", "after"));

    EXPECT_EQ(TestSupport::runTask(std::move(call)).ifString()->utf8().size(), std::size_t(3 * 1024 * 1024));
    EXPECT_EQ(TestSupport::runTask(connection->events().next())->name, u"before"_qs);
    EXPECT_EQ(TestSupport::runTask(connection->events().next())->name, u"after"_qs);
}

// A core that has ended but whose pipe another process keeps open, in the middle of a long line: the
// unfinished line is dropped and the channel still ends.
TEST_F(RPCConnectionPipeTest, EndingAfterWhatIsAvailableEndsInsideALongLine)
{
    auto call = connection->call(u"m"_qs, JSONValue::Object{}, std::nullopt);
    // The line has no newline and toApp[1] stays open, so neither the line nor the input ends by
    // itself.
    auto writer = coreWritesAside(R"({"id":1,"result":")" + QByteArray(1024 * 1024, 'x'));
    // Waiting until the writer is done and the pipe empty makes sure that the end falls inside the
    // long line, after its last available byte.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return allWrittenWasRead(); }));
    connection->endAfterAvailable();

    EXPECT_THROW(TestSupport::runTask(std::move(call)), RPCError);
    EXPECT_FALSE(TestSupport::runTask(connection->events().next()).has_value());
    EXPECT_TRUE(connection->isClosed());
}

// Both arguments are taken by value and so live in the coroutine, since the caller drops the
// returned task. If the call throws, the flag stays false.
QCoro::Task<> markWhenDone(QCoro::Task<JSONValue> call, std::shared_ptr<bool> done)
{
    co_await std::move(call);
    *done = true;
}

// While a call decoded on a worker waits, its answer is read and decoded without the event loop: a
// busy GUI thread does not hold it back.
TEST_F(RPCConnectionPipeTest, AnAnswerDecodedOnAWorkerIsDecodedWhileTheEventLoopIsBusy)
{
    static QSemaphore decoding;
    const auto decoder = [](QByteArrayView result) -> std::optional<Decoded> {
        decoding.release();
        return Decoded{u"bytes"_qs, JSONValue::parse(result)};
    };
    auto call =
        connection->callDecodedOnWorker<Decoded>(u"m"_qs, JSONValue::Object{}, std::nullopt, &decodeFromTree, +decoder);
    coreWrites(R"({"id":1,"result":[1,2]})"
               "\n");
    // tryAcquire blocks this thread for up to 10 s without running the event loop, so a success
    // shows that the answer was read and reached the decoder without it.
    EXPECT_TRUE(decoding.tryAcquire(1, 10000)) << "the answer waited for the event loop";
    EXPECT_EQ(TestSupport::runTask(std::move(call)), (Decoded{u"bytes"_qs, JSONValue::Array{1, 2}}));
}

// Nor does it when lines came before the answer: the thread reads on while the event loop has yet to
// take what it read first.
TEST_F(RPCConnectionPipeTest, AnAnswerAfterOtherLinesIsDecodedWhileTheEventLoopIsBusy)
{
    static QSemaphore decoding;
    const auto decoder = [](QByteArrayView result) -> std::optional<Decoded> {
        decoding.release();
        return Decoded{u"bytes"_qs, JSONValue::parse(result)};
    };
    auto call =
        connection->callDecodedOnWorker<Decoded>(u"m"_qs, JSONValue::Object{}, std::nullopt, &decodeFromTree, +decoder);
    coreWrites(R"({"jsonrpc":"2.0","method":"event","params":{"name":"a","data":{}}})"
               "\n");
    // The pause keeps the two writes apart, giving the reading thread time to take the event by
    // itself. The event loop does not run meanwhile, so the event is still waiting for it when the
    // answer comes.
    QThread::msleep(100); // read alone
    coreWrites(R"({"id":1,"result":[1,2]})"
               "\n");
    EXPECT_TRUE(decoding.tryAcquire(1, 10000)) << "the answer waited for the event loop";
    EXPECT_EQ(TestSupport::runTask(std::move(call)), (Decoded{u"bytes"_qs, JSONValue::Array{1, 2}}));
}

// A short answer that comes after one still being decoded is handled after it, though it is read first.
TEST_F(RPCConnectionPipeTest, AShortAnswerWaitsBehindTheDecodingBeforeIt)
{
    static QSemaphore entered, release;
    const auto slowDecoder = [](QByteArrayView) -> std::optional<Decoded> {
        entered.release();
        release.acquire();
        return Decoded{u"bytes"_qs, JSONValue()};
    };
    auto decoded = connection->callDecodedOnWorker<Decoded>(u"m"_qs, JSONValue::Object{}, std::nullopt, &decodeFromTree,
                                                            +slowDecoder);
    auto later = std::make_shared<bool>(false);
    // The flag shows completion without awaiting the call, so the test can check for a while that
    // it has not finished.
    markWhenDone(connection->call(u"n"_qs, JSONValue::Object{}, std::nullopt), later);
    coreWrites(R"({"id":1,"result":1})"
               "\n");
    // The second answer is written only once the first is held in its decoder, so there is
    // something to overtake.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return entered.tryAcquire(); }));
    coreWrites(R"({"id":2,"result":2})"
               "\n");
    // Runs for the full 300 ms when the order is kept, giving the short answer the chance to be
    // handled too early.
    EXPECT_FALSE(TestSupport::waitUntil([&] { return *later; }, 300ms)) << "the short answer overtook";
    // Must come before the first call is awaited, as its decoder is still blocked on it.
    release.release();
    EXPECT_EQ(TestSupport::runTask(std::move(decoded)), (Decoded{u"bytes"_qs, JSONValue()}));
    EXPECT_TRUE(TestSupport::waitUntil([&] { return *later; }));
}

// The reader's thread waits inside an unfinished line for bytes that never come: the connection is
// still destroyed at once.
TEST_F(RPCConnectionPipeTest, DestroyedWhileALongLineIsOpen)
{
    auto writer = coreWritesAside(R"({"id":1,"result":")" + QByteArray(1024 * 1024, 'x'));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return allWrittenWasRead(); }));
    connection.reset();
    // No wait comes between, so reset() must have closed the reading end before it returned.
    EXPECT_EQ(::write(toApp[1], "\n", 1), -1) << "the reading end was closed";
}

} // namespace
