#pragma once

#include "DodiZavudiKit/JSCore/JSCoreHost.h"
#include "TestSupport/RunTask.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace DodiZavudiKit::Testing {

// A stand-in script that runs the request's "code" as a function body (with the start options as
// `host` and the native object as `native`) and answers what it returns, awaited when it is a promise.
inline const QString evaluatingCore = QStringLiteral(R"JS(
var host;
globalThis.__lhCore = {
  start(options) { host = options; },
  handleLine(line) {
    let request;
    try { request = JSON.parse(line); } catch (error) { host.write("unparsed:" + line); return; }
    if (request.method === "throw") throw new RangeError("on purpose");
    const run = new Function("host", "native", request.params.code);
    Promise.resolve(run(host, host.native)).then(
      (result) => host.write(JSON.stringify({ jsonrpc: "2.0", id: request.id, result: result === undefined ? null : result })),
      (error) => host.write(JSON.stringify({ jsonrpc: "2.0", id: request.id, error: { code: -1000, message: String(error) } })));
  },
};
)JS");

// One started host over `evaluatingCore` and its connection; stopped at the end of the test.
class JSCoreTest : public ::testing::Test {
protected:
    void startHost(JSCorePlatform::Sleeper sleeper = {})
    {
        host = std::make_unique<JSCoreHost>(
            evaluatingCore, QStringList(),
            [this](const QString& name, double, std::optional<qint64>) {
                if (name == QStringLiteral("jscore.exception"))
                    ++exceptions;
            },
            std::move(sleeper));
        JSCoreStart options;
        options.userData = folder.filePath(QStringLiteral("user"));
        options.appData = folder.filePath(QStringLiteral("app"));
        options.systemLocaleTag = QStringLiteral("de-CH");
        connection = TestSupport::runTask(host->start(std::move(options)));
    }

    void TearDown() override
    {
        if (host)
            TestSupport::runTask(host->stop());
    }

    // What `code` returns inside the script, as compact JSON.
    QByteArray evaluate(const QString& code)
    {
        const JSONValue result = TestSupport::runTask(connection->call(
            QStringLiteral("eval"), JSONValue::Object{{QStringLiteral("code"), code}}, std::chrono::seconds(20)));
        return result.serialize();
    }

    QTemporaryDir folder;
    std::unique_ptr<JSCoreHost> host;
    std::shared_ptr<RPCConnection> connection;
    std::atomic<int> exceptions = 0;
};

} // namespace DodiZavudiKit::Testing
