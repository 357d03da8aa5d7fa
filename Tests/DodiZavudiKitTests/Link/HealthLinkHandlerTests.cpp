/*
 * Runs the health app's link handler end to end with a fake core, a fake UI and a real writer
 * controller on a temporary record. The fixture hands these to the handler as callbacks that read
 * its switches at call time, so a test changes the situation by setting a field between calls.
 * Syncs and writer changes pass through the shared writer controller, and results are read back
 * from recorded syncs, queries, opened views and broadcast events. Failures are compared by their
 * link error code.
 */
#include "DodiZavudiKit/Link/HealthLinkHandler.h"

#include "DodiZavudiKit/Backends/RPCError.h"

#include "TestSupport/ManualClock.h"

#include "TestSupport/RunTask.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using BramwickLinkCore::HelloRequest;
using BramwickLinkCore::HelloResponse;
using BramwickLinkCore::LinkError;
using BramwickLinkCore::LinkErrorCode;
using BramwickLinkCore::WriterMode;
using BramwickLinkCore::WriterStore;

namespace {

// The core as the handler sees it, steered by the public switches. Its methods are const, so the
// records of what was called are mutable.
class FakeHealthLinkCore : public HealthLinkCore {
public:
    QCoro::Task<> setFetchPaused(bool) const override { co_return; }
    QCoro::Task<SyncOutcome> sync() const override
    {
        // Counted before the failure is thrown, so the number covers attempts and not just
        // successful syncs.
        ++syncs;
        if (syncFails)
            throw RPCError::disconnected();
        co_return SyncOutcome{syncOk, QStringLiteral("2026-03-01T10:00:00Z")};
    }
    QCoro::Task<bool> isSyncing() const override { co_return syncing; }
    QCoro::Task<bool> isLocked() const override { co_return locked; }
    QCoro::Task<BramwickLinkCore::JSONValue> query(QString method, BramwickLinkCore::JSONValue params) const override
    {
        // Recorded before a configured error is thrown, so parameters can be checked for failing
        // queries too.
        queries.append({method, params});
        if (queryError)
            throw *queryError;
        co_return BramwickLinkCore::JSONValue::Object{{QStringLiteral("ok"), true}};
    }

    bool syncOk = true, syncFails = false, syncing = false, locked = false;
    std::optional<RPCError> queryError;
    mutable int syncs = 0;
    mutable QList<std::pair<QString, BramwickLinkCore::JSONValue>> queries;
};

class FakeUI : public HealthLinkUI {
public:
    QCoro::Task<> open(QString view, std::optional<qint64> days) override
    {
        opened.append({view, days});
        co_return;
    }
    QList<std::pair<QString, std::optional<qint64>>> opened;
};

// Runs the task and returns the code of its LinkError, with the message on request. A task that
// succeeds yields internalError, so a test expecting another code fails as it should; an exception
// of another type passes through to the test.
LinkErrorCode failureOf(QCoro::Task<BramwickLinkCore::JSONValue> task, QString* message = nullptr)
{
    try {
        TestSupport::runTask(std::move(task));
    } catch (const LinkError& error) {
        if (message)
            *message = error.message();
        return error.code();
    }
    return LinkErrorCode::internalError;
}

} // namespace

class HealthLinkHandlerTest : public ::testing::Test {
protected:
    // The default initialisers below have run before this body, so core and ui already exist when
    // they are copied into the parts. The callbacks capture this and read haveCore and gateReady
    // afresh on each call.
    HealthLinkHandlerTest()
        : writer(std::make_shared<WriterController>(WriterStore(dir.filePath(QStringLiteral("health.writer.json"))),
                                                                clock))
    {
        writer->start();
        HealthLinkHandler::Parts parts;
        parts.writer = writer;
        parts.core = [this]() -> QCoro::Task<std::shared_ptr<const HealthLinkCore>> {
            co_return haveCore ? core : nullptr;
        };
        parts.ui = ui;
        parts.appVersion = QStringLiteral("1.2");
        parts.sharedFolder = QStringLiteral("/home/u/Shared");
        parts.broadcast = [this](QString event, BramwickLinkCore::JSONValue data) { events.append({event, data}); };
        parts.gateReady = [this]() -> QCoro::Task<bool> { co_return gateReady; };
        // Counts the pause and returns at once, so a wait for the core costs no real time and its
        // number of steps can be checked.
        parts.sleep = [this](std::chrono::milliseconds) -> QCoro::Task<> {
            ++pauses;
            co_return;
        };
        parts.appId = QStringLiteral("ch.bramwick.lumo.health");
        handler = std::make_unique<HealthLinkHandler>(std::move(parts));
    }

    // The order of these members matters: the writer is built from dir and clock, and destruction
    // runs backwards, so the handler goes before everything its callbacks use.
    QTemporaryDir dir;
    Platform::ManualClock clock;
    std::shared_ptr<WriterController> writer;
    std::shared_ptr<FakeHealthLinkCore> core = std::make_shared<FakeHealthLinkCore>();
    std::shared_ptr<FakeUI> ui = std::make_shared<FakeUI>();
    bool haveCore = true;
    bool gateReady = true;
    int pauses = 0;
    QList<std::pair<QString, BramwickLinkCore::JSONValue>> events;
    std::unique_ptr<HealthLinkHandler> handler;
};

TEST_F(HealthLinkHandlerTest, HelloNamesTheElevenCapabilitiesAndNotesTheAssistant)
{
    const HelloResponse response =
        TestSupport::runTask(handler->hello(HelloRequest{QStringLiteral("someone"), {}, 1, 1, {}}));
    EXPECT_EQ(response.capabilities.size(), 11);
    EXPECT_EQ(
        response.capabilities.mid(0, 3),
        (QStringList{QStringLiteral("health.sync"), QStringLiteral("health.writer"), QStringLiteral("health.range")}));
    EXPECT_EQ(response.folders.value(QStringLiteral("shared")), QStringLiteral("/home/u/Shared"));
    EXPECT_FALSE(writer->lumoSeenSinceStart());
    // Taken from the plan's own list, so the test does not depend on a particular client id.
    const QString assistant = *WriterTakeoverPlan::lumoLinkClients().begin();
    TestSupport::runTask(handler->hello(HelloRequest{assistant, {}, 1, 1, {}}));
    EXPECT_TRUE(writer->lumoSeenSinceStart());
}

TEST_F(HealthLinkHandlerTest, StatusPrecedence)
{
    // The steps below pile up conditions on purpose. A sync in the core or one noted by the writer
    // both give busy; locked then wins although the writer's sync is still open, and a missing
    // core wins although locked is still set.
    const auto state = [this] { return TestSupport::runTask(handler->status()); };
    const auto answer = [](const char* s, const char* detail = nullptr) {
        BramwickLinkCore::JSONValue::Object object{{QStringLiteral("state"), s}};
        if (detail)
            object.emplace(QStringLiteral("detail"), detail);
        return BramwickLinkCore::JSONValue(object);
    };
    EXPECT_EQ(state(), answer("ready"));
    core->syncing = true;
    EXPECT_EQ(state(), answer("busy", "sync"));
    core->syncing = false;
    writer->beginSync();
    EXPECT_EQ(state(), answer("busy", "sync"));
    core->locked = true;
    EXPECT_EQ(state(), answer("setup_needed", "locked"));
    haveCore = false;
    EXPECT_EQ(state(), answer("setup_needed", "core"));
}

TEST_F(HealthLinkHandlerTest, OpenViews)
{
    // Without a view the dashboard opens. The day count in the id is passed on for the dashboard,
    // while settings drops it.
    TestSupport::runTask(handler->open(std::nullopt, std::nullopt));
    TestSupport::runTask(handler->open(QStringLiteral("settings"), QStringLiteral("days:30")));
    TestSupport::runTask(handler->open(std::nullopt, QStringLiteral("days:30")));
    EXPECT_EQ(ui->opened, (QList<std::pair<QString, std::optional<qint64>>>{{QStringLiteral("dashboard"), std::nullopt},
                                                                             {QStringLiteral("settings"), std::nullopt},
                                                                              {QStringLiteral("dashboard"), 30}}));
    try {
        TestSupport::runTask(handler->open(QStringLiteral("training"), std::nullopt));
        ADD_FAILURE() << "opened an unknown view";
    } catch (const LinkError& error) {
        EXPECT_EQ(error.code(), LinkErrorCode::notFound);
    }
    // The unknown view was refused before it reached the UI, so the count stays at the three
    // earlier calls.
    EXPECT_EQ(ui->opened.size(), 3);
}

TEST_F(HealthLinkHandlerTest, SyncPaths)
{
    const BramwickLinkCore::JSONValue ok =
        TestSupport::runTask(handler->call(QStringLiteral("health.sync"), std::nullopt));
    EXPECT_EQ(ok.object()->at(QStringLiteral("ok")), BramwickLinkCore::JSONValue(true));
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].second,
              BramwickLinkCore::JSONValue(BramwickLinkCore::JSONValue::Object{{QStringLiteral("kind"), "health"}}));
    EXPECT_FALSE(writer->isLinkSyncing());

    // A sync that ends with ok false is an answer and not an error, but it announces no new data,
    // so the event count stays at one.
    core->syncOk = false;
    const BramwickLinkCore::JSONValue notOk =
        TestSupport::runTask(handler->call(QStringLiteral("health.sync"), std::nullopt));
    EXPECT_EQ(notOk.object()->at(QStringLiteral("ok")), BramwickLinkCore::JSONValue(false));
    EXPECT_EQ(events.size(), 1);

    core->syncing = true;
    // The core is already syncing on its own. The refusal must also release the writer's link sync
    // mark, or later calls would look busy for good.
    EXPECT_EQ(failureOf(handler->call(QStringLiteral("health.sync"), std::nullopt)), LinkErrorCode::busy);
    EXPECT_FALSE(writer->isLinkSyncing());
    core->syncing = false;
    core->syncFails = true;
    QString message;
    // The core's disconnect is reported as a plain sync failure, and the mark must be released on
    // this path as well.
    EXPECT_EQ(failureOf(handler->call(QStringLiteral("health.sync"), std::nullopt), &message), LinkErrorCode::appError);
    EXPECT_EQ(message, QStringLiteral("sync failed"));
    EXPECT_FALSE(writer->isLinkSyncing());

    // syncFails is still set, so busy instead of appError shows that the gate is checked before
    // the core is asked to sync. The earlier calls found the gate open and added no pauses, so all
    // 50 belong to this one.
    gateReady = false;
    EXPECT_EQ(failureOf(handler->call(QStringLiteral("health.sync"), std::nullopt)), LinkErrorCode::busy);
    EXPECT_EQ(pauses, 50);

    writer->set(WriterMode::lumo, false);
    pauses = 0;
    // Remembered so that the refusal for the wrong writer can be shown to start no further sync.
    const int syncs = core->syncs;
    EXPECT_EQ(failureOf(handler->call(QStringLiteral("health.sync"), std::nullopt)), LinkErrorCode::notWriter);
    EXPECT_EQ(pauses, 0); // refused at once, without waiting for the core
    EXPECT_EQ(core->syncs, syncs);
}

TEST_F(HealthLinkHandlerTest, RoutedQueriesPassParamsAndTranslateFailures)
{
    TestSupport::runTask(handler->call(QStringLiteral("health.range"), std::nullopt));
    TestSupport::runTask(handler->call(QStringLiteral("health.range"), BramwickLinkCore::JSONValue()));
    ASSERT_EQ(core->queries.size(), 2);
    EXPECT_EQ(core->queries[0].first, QStringLiteral("link.range"));
    // Missing parameters become an empty object, whereas an explicit null is passed on as null.
    EXPECT_EQ(core->queries[0].second, BramwickLinkCore::JSONValue(BramwickLinkCore::JSONValue::Object{}));
    EXPECT_TRUE(core->queries[1].second.isNull());

    core->queryError = RPCError(-32000, QStringLiteral("busy"));
    EXPECT_EQ(failureOf(handler->call(QStringLiteral("health.day"), std::nullopt)), LinkErrorCode::busy);
    // queryError is still set here, so methodNotFound shows that an unknown name is turned away
    // before the core is queried.
    EXPECT_EQ(failureOf(handler->call(QStringLiteral("health.nothing"), std::nullopt)), LinkErrorCode::methodNotFound);
    EXPECT_EQ(failureOf(handler->ask(QStringLiteral("?"), std::nullopt)), LinkErrorCode::methodNotFound);

    haveCore = false;
    QString message;
    EXPECT_EQ(failureOf(handler->call(QStringLiteral("health.day"), std::nullopt), &message), LinkErrorCode::appError);
    EXPECT_EQ(message, QStringLiteral("starting"));
    // The earlier calls had a core at the first check, so the count belongs to this call: one
    // check, then a pause before each of the 50 further checks.
    EXPECT_EQ(pauses, 50); // 51 checks
}

TEST_F(HealthLinkHandlerTest, WriterAnswerAndSetWriter)
{
    // A fresh record names the app as writer and still carries both change fields, as null rather
    // than left out.
    EXPECT_EQ(TestSupport::runTask(handler->call(QStringLiteral("health.writer"), std::nullopt)),
                                   BramwickLinkCore::JSONValue(BramwickLinkCore::JSONValue::Object{
                                       {QStringLiteral("writer"), "app"}, {QStringLiteral("changedAt"), nullptr},
                                                                           {QStringLiteral("changedBy"), nullptr}}));
    core->syncing = true;
    // Changing the writer while the core syncs must be refused; the same call goes through below
    // once the sync is over.
    try {
        TestSupport::runTask(handler->setWriter(WriterMode::lumo));
        ADD_FAILURE() << "changed the writer during a sync";
    } catch (const LinkError& error) {
        EXPECT_EQ(error.code(), LinkErrorCode::busy);
    }
    core->syncing = false;
    EXPECT_EQ(TestSupport::runTask(handler->setWriter(WriterMode::lumo)).writer, WriterMode::lumo);
    EXPECT_EQ(HealthLinkHandler::writerChangedEvent(writer->current()),
              BramwickLinkCore::JSONValue(BramwickLinkCore::JSONValue::Object{{QStringLiteral("kind"), "writer"},
                                                                               {QStringLiteral("writer"), "lumo"}}));
}

// Answered on the link's I/O thread: the same as call() gives, whatever the record, and only for it.
TEST_F(HealthLinkHandlerTest, TheWriterIsAnsweredAtOnceAsCallAnswersIt)
{
    const BramwickLink::LinkAppHandler::ImmediateAnswer immediate = handler->immediateAnswer();
    // Gives the answer of call() as written JSON, so the comparison covers the exact text and not
    // just equal values.
    const auto asCallAnswers = [this] {
        return BramwickLinkCore::JSON::write(
            TestSupport::runTask(handler->call(QStringLiteral("health.writer"), std::nullopt)));
    };
    EXPECT_EQ(immediate(QStringLiteral("health.writer")), asCallAnswers());
    TestSupport::runTask(handler->setWriter(WriterMode::lumo));
    // Asked again through the same function object after the change, so an answer fixed when it
    // was created would fail here.
    EXPECT_EQ(immediate(QStringLiteral("health.writer")), asCallAnswers());
    // A null result leaves the request to the normal path. The last name begins with the answered
    // one, so a prefix match would be caught.
    for (const char* other : {"health.sync", "health.range", "app.status", "health.writer.x"})
        EXPECT_EQ(immediate(QString::fromUtf8(other)), std::nullopt) << other;
}
