/*
 * Starts a complete core from the scripts in the resources folder and talks to it through its
 * connection, as an app would. The first host stores a secret, writes a backup and is stopped. A
 * second host then starts on the same folders with the same key and must find the secret again,
 * which shows that it was kept on disk and can be read back.
 */
#include "DodiZavudiKit/JSCore/JSCoreHost.h"
#include "DodiZavudiKit/JSCore/JSCoreScripts.h"
#include "TestSupport/BuildPaths.h"
#include "TestSupport/RunTask.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace DodiZavudiKit {
namespace {

// Waits for the answer and returns it. A failed request comes out as an RPCError, which the
// unknown method below relies on.
JSONValue call(RPCConnection& connection, const QString& method, JSONValue params = JSONValue::Object{})
{
    return TestSupport::runTask(connection.call(method, std::move(params), std::chrono::seconds(30)));
}

// Gives a default value when `value` is not an object, so nested lookups end in a failed
// comparison instead of a crash.
JSONValue member(const JSONValue& value, const QString& key)
{
    const auto* object = value.ifObject();
    return object ? object->value(key) : JSONValue();
}

// The stand-in core runs in process from the bundle's resources, with a sealed store and a backup.
TEST(JSCoreStandIn, StartsAndAnswersRequests)
{
    const auto scripts = JSCoreScripts::fromResources(QStringLiteral(DZ_BUILD_SOURCE_DIR "/Resources"));
    ASSERT_TRUE(scripts);
    QTemporaryDir folder;
    // Builds fresh options for each host, because start takes them over. The folders and the key
    // must be the same both times, or the second host couldn't read what the first one sealed.
    const auto start = [&] {
        JSCoreStart options;
        options.userData = folder.filePath(QStringLiteral("user"));
        options.appData = folder.filePath(QStringLiteral("app"));
        options.systemLocaleTag = QStringLiteral("de-CH");
        auto key = std::make_shared<Platform::SecretBytes>(32);
        key->data()[0] = 42;
        options.dataKey = key;
        return options;
    };
    {
        JSCoreHost host(scripts->bundleSource, scripts->prelude, {});
        const auto connection = TestSupport::runTask(host.start(start()));
        std::optional<CoreEvent> event;
        // Other events may come before "ready" and are skipped. An empty result also ends the
        // loop, so a stream that closes early fails the assertion below.
        do
            event = TestSupport::runTask(connection->events().next());
        while (event && event->name != QStringLiteral("ready"));
        ASSERT_TRUE(event);
        EXPECT_EQ(member(event->data, QStringLiteral("protocolVersion")), JSONValue(1));
        EXPECT_EQ(member(call(*connection, QStringLiteral("settings.get")), QStringLiteral("resolvedAppLocale")),
                         JSONValue(u"de-CH"));
        // This is the secret that the second host has to report.
        const JSONValue stored = call(
            *connection,
            QStringLiteral("settings.action"),
                JSONValue::Object{{QStringLiteral("action"), u"polar-own"},
                                   {QStringLiteral("payload"), JSONValue::Object{{QStringLiteral("id"), u"i"},
                                                                                  {QStringLiteral("secret"), u"s"}}}});
        EXPECT_EQ(member(stored, QStringLiteral("ok")), JSONValue(true));
        const QString backup = folder.filePath(QStringLiteral("phone.backup"));
        const JSONValue created =
            call(*connection, QStringLiteral("backup.create"),
                                             JSONValue::Object{{QStringLiteral("path"), backup},
                                                                {QStringLiteral("password"), u"long password"}});
        EXPECT_EQ(member(created, QStringLiteral("ok")), JSONValue(true));
        EXPECT_TRUE(QFile::exists(backup));
        try {
            call(*connection, QStringLiteral("no.such"));
            ADD_FAILURE() << "an unknown method was answered";
        } catch (const RPCError& error) {
            // JSON-RPC's code for a method that doesn't exist.
            EXPECT_EQ(error.code(), -32601);
        }
        // The first host must be done with the folders before the second opens them.
        TestSupport::runTask(host.stop());
    }
    JSCoreHost again(scripts->bundleSource, scripts->prelude, {});
    const auto connection = TestSupport::runTask(again.start(start()));
    const JSONValue snapshot = call(
        *connection, QStringLiteral("settings.action"), JSONValue::Object{{QStringLiteral("action"), u"snapshot"}});
    // The snapshot says that a secret is set, with true in place of its text.
    EXPECT_EQ(member(member(snapshot, QStringLiteral("secrets")), QStringLiteral("polarOwn")), JSONValue(true));
    TestSupport::runTask(again.stop());
}

} // namespace
} // namespace DodiZavudiKit
