/*
 * Tests the hub that brings a notice to the user either through Lumo or through the system. A
 * session that watches is told of new ids by the change handler and can then claim, answer or
 * dismiss a notice; with no assistant around, the hub turns to its delegate at once. The delegate
 * records its calls as strings, so a test compares both the route and the order. Uptime, wall time
 * and the clock all come from the fixture, and the hub's file lies in a temporary folder.
 */
#include "BramwickLink/Notices/LinkNoticeHub.h"

#include "BramwickLinkCore/Protocol/LinkErrorCode.h"

#include "TestSupport/ManualClock.h"

#include "TestSupport/RunTask.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace BramwickLink;
using namespace BramwickLinkCore;
using namespace std::chrono_literals;

namespace {

// Stands in for the app and answers from the public fields, which a test sets beforehand. Entries
// are taken by value because a coroutine may outlive the caller's arguments. The question whether
// Lumo runs is not recorded, so the exact lists of calls do not depend on how often the hub asks
// it.
class RecordingDelegate : public LinkNoticeDelegate {
public:
    QCoro::Task<bool> showAsSystem(LinkNoticeEntry entry) override
    {
        calls.append(QStringLiteral("show:") + entry.id());
        co_return canShow;
    }
    QCoro::Task<bool> stillHolds(LinkNoticeEntry entry) override
    {
        calls.append(QStringLiteral("holds:") + entry.id());
        co_return holds;
    }
    QCoro::Task<std::optional<LinkNoticeAnswer>> perform(LinkNoticeEntry entry, QString action) override
    {
        calls.append(QStringLiteral("perform:") + entry.id() + u':' + action);
        co_return outcome;
    }
    QCoro::Task<> didShow(LinkNoticeEntry entry, LinkNoticeShownAt at) override
    {
        calls.append(QStringLiteral("didShow:") + entry.id() + (at == LinkNoticeShownAt::lumo ? u":lumo" : u":system"));
        co_return;
    }
    QCoro::Task<bool> lumoProcessRunning() override { co_return lumoRunning; }

    bool canShow = true, holds = true, lumoRunning = false;
    // No test fills this, so an action that is performed comes back without an answer.
    std::optional<LinkNoticeAnswer> outcome;
    QStringList calls;
};

// "ok" is the only action on offer, which is why the answer "nope" is refused below.
LinkNotice notice(const QString& id)
{
    return {id,
            QStringLiteral("backup"), QStringLiteral("Sicherung"),
                                                     QStringLiteral("Jetzt sichern?"),
                                                                    {{QStringLiteral("ok"), QStringLiteral("Sichern")}},
                                                                     std::nullopt, std::nullopt};
}

// A call that succeeds gives internalError, which no test expects, so it shows up as a mismatch.
LinkErrorCode failure(QCoro::Task<bool> task)
{
    try {
        TestSupport::runTask(std::move(task));
    } catch (const LinkError& error) {
        return error.code();
    }
    return LinkErrorCode::internalError;
}

} // namespace

class LinkNoticeHubTest : public ::testing::Test {
protected:
    std::shared_ptr<LinkNoticeHub> hub(std::optional<Platform::Clock::Duration> every = std::nullopt)
    {
        // Both times are read through lambdas at the moment of use, so a test moves them by
        // changing the members. They capture the fixture, which outlives the hubs because those
        // are locals of the tests.
        auto made = std::make_shared<LinkNoticeHub>(
            path(), delegate, every, [this] { return uptime; }, [this] { return nowMs; }, clock);
        made->setChangeHandler([this](QStringList ids) { changes.append(ids); });
        return made;
    }
    // The link folder does not exist at first. A test that finds the file there without making the
    // folder shows that the hub created both.
    QString path() const { return dir.filePath(QStringLiteral("link/notices.json")); }

    QTemporaryDir dir;
    Platform::ManualClock clock;
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    qint64 uptime = 1'000'000;
    qint64 nowMs = 1'767'225'600'000;
    QStringList changes;
};

TEST_F(LinkNoticeHubTest, WithoutTheAssistantANoticeGoesToTheSystemAtOnce)
{
    auto notices = hub();
    EXPECT_TRUE(
        TestSupport::runTask(notices->post(notice(QStringLiteral("a")), std::nullopt, LinkNoticeFallback::immediate)));
    EXPECT_EQ(delegate->calls, (QStringList{QStringLiteral("show:a"), QStringLiteral("didShow:a:system")}));
    delegate->calls.clear();
    EXPECT_TRUE(TestSupport::runTask(
        notices->post(notice(QStringLiteral("b")), std::nullopt, LinkNoticeFallback::scheduledBySystem)));
    // With scheduledBySystem the delegate is not asked to show anything; it is only told that the
    // notice counts as shown by the system.
    EXPECT_EQ(delegate->calls, QStringList{QStringLiteral("didShow:b:system")});
    // An id that is still open is refused.
    EXPECT_FALSE(
        TestSupport::runTask(notices->post(notice(QStringLiteral("a")), std::nullopt, LinkNoticeFallback::immediate)));
    EXPECT_FALSE(TestSupport::runTask(notices->post(LinkNotice{}, std::nullopt, LinkNoticeFallback::immediate)));
    EXPECT_TRUE(QFile::exists(path()));
}

TEST_F(LinkNoticeHubTest, TheAssistantClaimsAnswersAndDismisses)
{
    auto notices = hub();
    // Once a session watches, the next notice is offered to it: its id reaches the change handler
    // and the delegate hears nothing until the claim.
    TestSupport::runTask(notices->watch(QStringLiteral("s1")));
    ASSERT_TRUE(
        TestSupport::runTask(notices->post(notice(QStringLiteral("a")), std::nullopt, LinkNoticeFallback::immediate)));
    EXPECT_TRUE(delegate->calls.isEmpty());
    EXPECT_EQ(changes, QStringList{QStringLiteral("a")});
    EXPECT_TRUE(TestSupport::runTask(notices->claim(QStringLiteral("s1"), QStringLiteral("a"))));
    // Claiming again from the same session succeeds, but didShow is reported only once.
    EXPECT_TRUE(TestSupport::runTask(notices->claim(QStringLiteral("s1"), QStringLiteral("a"))));
    EXPECT_EQ(delegate->calls, QStringList{QStringLiteral("didShow:a:lumo")});

    EXPECT_EQ(failure(notices->claim(QStringLiteral("s1"), QStringLiteral("zzz"))), LinkErrorCode::notFound);
    // Written out because answer() returns another type than the Task<bool> that failure() takes.
    // A foreign session gets notFound, the same code as for an unknown id.
    try {
        TestSupport::runTask(notices->answer(QStringLiteral("s2"), QStringLiteral("a"), QStringLiteral("ok")));
        ADD_FAILURE() << "another session answered";
    } catch (const LinkError& error) {
        EXPECT_EQ(error.code(), LinkErrorCode::notFound);
    }
    try {
        TestSupport::runTask(notices->answer(QStringLiteral("s1"), QStringLiteral("a"), QStringLiteral("nope")));
        ADD_FAILURE() << "an action the notice does not offer was run";
    } catch (const LinkError& error) {
        EXPECT_EQ(error.code(), LinkErrorCode::invalidParams);
    }
    // The action is valid, but the delegate returns no answer. That gives the outcome failed and
    // not an exception.
    const LinkNoticeAnswer failed =
        TestSupport::runTask(notices->answer(QStringLiteral("s1"), QStringLiteral("a"), QStringLiteral("ok")));
    EXPECT_EQ(failed.outcome, LinkNoticeAnswer::Outcome::failed);
    TestSupport::runTask(notices->dismiss(QStringLiteral("s1"), QStringLiteral("a")));
    const QList<LinkNoticeEntry> entries = TestSupport::runTask(notices->entries());
    // A dismissed notice stays in the list as closed, and a new claim on it finds nothing.
    EXPECT_EQ(entries.first().phase, LinkNoticePhase::closed());
    EXPECT_EQ(failure(notices->claim(QStringLiteral("s1"), QStringLiteral("a"))), LinkErrorCode::notFound);
}

TEST_F(LinkNoticeHubTest, AnUnclaimedOfferGoesToTheSystemAfterItsWindow)
{
    auto notices = hub(5s);
    // Lumo runs but no session watches, so the hub holds the notice back: at the end the only
    // recorded call is the later check.
    delegate->lumoRunning = true;
    ASSERT_TRUE(
        TestSupport::runTask(notices->post(notice(QStringLiteral("a")), std::nullopt, LinkNoticeFallback::immediate)));
    delegate->holds = false;
    // Two times move here: uptime takes the offer past its window, and the 5 s advance reaches the
    // interval given to hub(). Neither follows from the other, so the test needs both.
    uptime += 15'001;
    clock.advance(5s);
    ASSERT_TRUE(TestSupport::waitUntil([this] { return !delegate->calls.isEmpty(); }));
    EXPECT_EQ(delegate->calls, QStringList{QStringLiteral("holds:a")}); // no longer holds: closed, not shown
    EXPECT_EQ(TestSupport::runTask(notices->entries()).first().phase, LinkNoticePhase::closed());
}

TEST_F(LinkNoticeHubTest, AFileOfANewerFormatIsNeverWritten)
{
    QDir().mkpath(QFileInfo(path()).path());
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"formatVersion":2,"entries":[]})");
    // Closing writes out the buffer, so the hub finds the full text when it reads the file.
    file.close();
    auto notices = hub();
    TestSupport::runTask(notices->post(notice(QStringLiteral("a")), std::nullopt, LinkNoticeFallback::immediate));
    QFile again(path());
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    // Compared as bytes, so even rewriting the same content in another layout would fail.
    EXPECT_EQ(again.readAll(), QByteArray(R"({"formatVersion":2,"entries":[]})"));
}

TEST_F(LinkNoticeHubTest, OperationsRunOneAtATimeInArrivalOrder)
{
    auto notices = hub();
    QStringList order;
    auto first = [&]() -> QCoro::Task<> {
        co_await notices->post(notice(QStringLiteral("a")), std::nullopt, LinkNoticeFallback::immediate);
        order.append(QStringLiteral("post"));
    };
    auto second = [&]() -> QCoro::Task<> {
        co_await notices->close(QStringLiteral("a"));
        order.append(QStringLiteral("close"));
    };
    // Both start without waiting for each other, and dropping a QCoro task does not stop its
    // coroutine. The lambdas are named locals because the coroutines reach notices and order
    // through them until both are done.
    first();
    second();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (QStringList{QStringLiteral("post"), QStringLiteral("close")}));
    // Had close gone first, there would have been no notice "a" to close, and the later post would
    // have left it open.
    EXPECT_EQ(TestSupport::runTask(notices->entries()).first().phase, LinkNoticePhase::closed());
}
