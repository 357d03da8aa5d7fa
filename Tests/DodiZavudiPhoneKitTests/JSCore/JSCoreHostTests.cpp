/*
 * Tests the life of a script host from start to release: which errors a failed start reports, what
 * the core receives, and what becomes of requests when the host stops. The start tests build hosts
 * directly around tiny core scripts, while the fixture tests use a shared test core that runs code
 * through its "eval" request. A host starts once and can't be started again, even after a stop.
 * Stopping or releasing it ends open calls with a disconnect error.
 */
#include "DodiZavudiKit/JSCore/JSCoreHostError.h"
#include "DodiZavudiKit/JSCore/JSCoreLine.h"
#include "JSCore/JSCoreTestHost.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <thread>

namespace DodiZavudiKit::Testing {
namespace {

// Returns the error from a start that is expected to fail. If the start succeeds, the value
// returned is one that no case expects, so the caller's comparison fails as well.
JSCoreHostError startFailure(QString bundle, QStringList prelude = {})
{
    JSCoreHost host(std::move(bundle), std::move(prelude), {});
    try {
        TestSupport::runTask(host.start({}));
    } catch (const JSCoreHostError& error) {
        TestSupport::runTask(host.activeTimers()); // still answers once stopped
        return error;
    }
    ADD_FAILURE() << "start did not fail";
    return JSCoreHostError::alreadyStarted();
}

TEST(JSCoreHostStart, FailuresNameTheCauseAndStopTheHost)
{
    // A core that starts without error, so in the cases that use it the failure can come only from
    // the prelude.
    const QString core = QStringLiteral("globalThis.__lhCore = { start() {}, handleLine() {} };");
    // The reported cause is the thrown error's name, not its message. In the first case `null.x`
    // throws a TypeError, and the later script's RangeError must not replace it. A thrown string
    // has no name, which gives "undefined". A bundle that leaves no core object behind, or the
    // number 7 in its place, gives "NoCore". An error thrown inside the core's own start is
    // reported by name too.
    const struct {
        QString bundle;
        QStringList prelude;
        JSCoreHostError expected;
    } cases[] = {
        {core,
         {QStringLiteral("null.x;"), QStringLiteral("globalThis.__lhCore = 1; throw new RangeError('later');")},
          JSCoreHostError::startFailed(QStringLiteral("TypeError"))},
         {core,
          {QStringLiteral("throw 'text';")}, JSCoreHostError::startFailed(QStringLiteral("undefined"))},
          {QStringLiteral("var unrelated = 1;"), {}, JSCoreHostError::startFailed(QStringLiteral("NoCore"))},
           {QStringLiteral("globalThis.__lhCore = 7;"), {}, JSCoreHostError::startFailed(QStringLiteral("NoCore"))},
            {QStringLiteral("globalThis.__lhCore = { start() { throw new SyntaxError('x'); } };"), {},
                            JSCoreHostError::startFailed(QStringLiteral("SyntaxError"))},
           };
    for (const auto& item : cases)
        EXPECT_EQ(startFailure(item.bundle, item.prelude), item.expected) << item.bundle.toStdString();
}

TEST(JSCoreHostStart, IsUsedOnce)
{
    JSCoreHost host(QStringLiteral("globalThis.__lhCore = { start() {}, handleLine() {} };"), {}, {});
    TestSupport::runTask(host.start({}));
    EXPECT_THROW(
        {
            try {
                TestSupport::runTask(host.start({}));
            } catch (const JSCoreHostError& error) {
                EXPECT_EQ(error, JSCoreHostError::alreadyStarted());
                throw;
            }
        },
        JSCoreHostError);
    TestSupport::runTask(host.stop());
    // A second stop must do nothing and still complete.
    TestSupport::runTask(host.stop());
    try {
        // This host was both started and stopped, and the stopped state decides which error comes
        // out.
        TestSupport::runTask(host.start({}));
        ADD_FAILURE() << "a stopped host started";
    } catch (const JSCoreHostError& error) {
        EXPECT_EQ(error, JSCoreHostError::stopped());
    }
}

TEST(JSCoreHostLine, IsValidTextWithoutOneLineFeed)
{
    // Only one line feed goes: two at the end leave one.
    EXPECT_EQ(requestLineText(QByteArray("x\n\n")), QByteArray("x\n"));
    EXPECT_EQ(requestLineText(QByteArray("abc")), QByteArray("abc"));
    // The byte ff is not valid UTF-8 and becomes U+FFFD, the bytes ef bf bd. The literals are
    // split because a following b would be read as part of the hex escape.
    EXPECT_EQ(requestLineText(QByteArray("a\xff"
                                         "b\n")),
              QByteArray("a\xef\xbf\xbd"
                         "b"));
}

class JSCoreHostTest : public JSCoreTest {};

TEST_F(JSCoreHostTest, GivesTheStartOptions)
{
    startHost();
    // The list of keys pins both the names and their order. Without a key, dataKey is null while
    // dataKeyUnavailable stays false, so the core can tell "no key" from "key can't be read now".
    EXPECT_EQ(evaluate(
        QStringLiteral("return [Object.keys(host), host.dataKey, host.dataKeyUnavailable, host.systemLocaleTag];")),
        QByteArray(
            R"([["native","userData","appData","systemLocaleTag","dataKey","dataKeyUnavailable","write"],null,false,"de-CH"])"));
    EXPECT_EQ(evaluate(QStringLiteral("return host.userData.endsWith('/user') && host.appData.endsWith('/app');")),
                       "true");
}

TEST(JSCoreHostKey, ArrivesAsAUint8Array)
{
    // This core reports what it received by writing an event from inside its start, so the test
    // needs no request.
    JSCoreHost host(QStringLiteral("globalThis.__lhCore = { start(o) { o.write(JSON.stringify({ jsonrpc: '2.0', method: 'event', "
                                   "params: { name: 'key', data: [o.dataKey instanceof Uint8Array, o.dataKey.length, o.dataKey[31], "
                                   "o.dataKeyUnavailable] } })); }, handleLine() {} };"),
        {}, {});
    JSCoreStart options;
    auto key = std::make_shared<Platform::SecretBytes>(32);
    // The last byte is marked, so a key cut short on the way would show. The event then reads
    // length 32 and value 9.
    key->data()[31] = 9;
    options.dataKey = key;
    // Set together with a key to show that the flag is passed on as given and not derived from the
    // key.
    options.dataKeyUnavailable = true;
    const auto connection = TestSupport::runTask(host.start(std::move(options)));
    const auto event = TestSupport::runTask(connection->events().next());
    ASSERT_TRUE(event);
    EXPECT_EQ(event->data.serialize(), QByteArray("[true,32,9,true]"));
    TestSupport::runTask(host.stop());
}

TEST_F(JSCoreHostTest, AnswersAThrowingRequestAtOnceAndKeepsRunning)
{
    startHost();
    try {
        TestSupport::runTask(connection->call(QStringLiteral("throw"), JSONValue::Object{}, std::chrono::seconds(20)));
        ADD_FAILURE() << "no failure";
    } catch (const RPCError& error) {
        // This is JSON-RPC's code for an internal error. The message carries just the error's
        // name.
        EXPECT_EQ(error.code(), -32603);
        EXPECT_EQ(error.message(), QStringLiteral("RangeError"));
    }
    EXPECT_EQ(exceptions.load(), 1);
    EXPECT_EQ(evaluate(QStringLiteral("return 1 + 1;")), "2");
}

TEST_F(JSCoreHostTest, StopFailsOpenCalls)
{
    startHost();
    // The promise never settles, so this call stays open until the host stops.
    auto open = connection->call(QStringLiteral("eval"), JSONValue::Object{{QStringLiteral("code"), QStringLiteral("return new Promise(() => {});")}},
                                   std::chrono::seconds(20));
    // The answer to this later request shows that the open one doesn't block the core.
    EXPECT_EQ(evaluate(QStringLiteral("return 'handled after';")), "\"handled after\"");
    TestSupport::runTask(host->stop());
    try {
        TestSupport::runTask(std::move(open));
        ADD_FAILURE() << "the open call was answered";
    } catch (const RPCError& error) {
        // The call must end with the disconnect error, not wait for its 20 seconds to run out.
        EXPECT_EQ(error.code(), RPCError::disconnectedCode);
    }
    EXPECT_EQ(TestSupport::runTask(host->activeTimers()), 0);
}

// Processes events until `done` holds, for at most five seconds.
template <typename Condition> bool waitFor(Condition done)
{
    // Processing events lets work queued for this thread run while it waits. The final check
    // catches a change made during the last pause.
    for (int i = 0; i < 5000 && !done(); ++i) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

TEST_F(JSCoreHostTest, ReleasingTheHostDoesNotWaitForARunningNativeCall)
{
    // The flags are atomic because the native call and the test run at the same time. The lambda
    // shares ownership, so they outlive the host.
    struct Sleep {
        std::atomic<bool> started = false, wake = false, ended = false;
    };
    const auto sleep = std::make_shared<Sleep>();
    startHost([sleep](double) {
        sleep->started = true;
        // Gives up after 3000 rounds of at least 1 ms. If releasing the host waited for this call,
        // `ended` would be true by the time it returned, and the test would fail instead of
        // hanging.
        for (int i = 0; i < 3000 && !sleep->wake; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        sleep->ended = true;
    });
    auto sleeping = connection->call(QStringLiteral("eval"), JSONValue::Object{{QStringLiteral("code"), QStringLiteral("native.process.sleep(60000); return 1;")}},
                                   std::chrono::seconds(20));
    // Without this wait the host might be released before the native call began, and the test
    // would prove nothing.
    ASSERT_TRUE(waitFor([&] { return sleep->started.load(); }));

    host.reset();
    EXPECT_FALSE(sleep->ended) << "the owner waited for the native call";

    sleep->wake = true;
    EXPECT_TRUE(waitFor([&] { return sleep->ended.load(); }));
    // The call may end without an error, but if it fails, the error must be the disconnect.
    try {
        TestSupport::runTask(std::move(sleeping));
    } catch (const RPCError& error) {
        EXPECT_EQ(error.code(), RPCError::disconnectedCode);
    }
}

} // namespace
} // namespace DodiZavudiKit::Testing
