#include "BramwickLink/Server/LinkPoller.h"

#include "TestSupport/RunTask.h"

#include <QObject>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>
#include <vector>

using BramwickLink::LinkPoller;
using namespace std::chrono_literals;

namespace {

struct Readiness {
    bool readable = false;
    bool writable = false;
    bool operator==(const Readiness&) const = default;
};

void PrintTo(const Readiness& readiness, std::ostream* out)
{
    *out << (readiness.readable ? "readable" : "") << (readiness.writable ? " writable" : "");
}

std::chrono::nanoseconds threadTime()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// A socket pair with one end watched on this thread, and what its calls reported.
class LinkPollerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, ends), 0);
        watch = poller.watch(ends[0], [this](bool readable, bool writable) { calls.push_back({readable, writable}); });
    }
    void TearDown() override
    {
        poller.unwatch(watch);
        for (const int end : ends)
            if (end >= 0)
                ::close(end);
    }

    // The first call from now on, within a second.
    std::optional<Readiness> nextCall()
    {
        calls.clear();
        TestSupport::waitUntil([&] { return !calls.empty(); }, 1s);
        return calls.empty() ? std::nullopt : std::optional(calls.front());
    }
    bool quietFor100ms()
    {
        calls.clear();
        TestSupport::waitUntil([] { return false; }, 100ms);
        return calls.empty();
    }

    QObject context;
    LinkPoller poller{&context};
    int ends[2] = {-1, -1};
    LinkPoller::Watch watch = 0;
    std::vector<Readiness> calls;
};

} // namespace

TEST_F(LinkPollerTest, ReportsWhatTheDescriptorIsWatchedFor)
{
    EXPECT_TRUE(quietFor100ms()) << "watched for nothing yet";
    ASSERT_TRUE(poller.setInterest(watch, true, false));
    EXPECT_TRUE(quietFor100ms()) << "nothing to read";
    ASSERT_EQ(::write(ends[1], "x", 1), 1);
    EXPECT_EQ(nextCall(), (Readiness{true, false}));
    // Level-triggered: reported until it is read.
    EXPECT_EQ(nextCall(), (Readiness{true, false}));
    char byte = 0;
    ASSERT_EQ(::read(ends[0], &byte, 1), 1);
    ASSERT_TRUE(poller.setInterest(watch, true, true));
    EXPECT_EQ(nextCall(), (Readiness{false, true}));
    ASSERT_TRUE(poller.setInterest(watch, false, false));
    EXPECT_TRUE(quietFor100ms());
}

// Watched for nothing, a hung-up peer is not reported, and the thread stays idle where epoll would
// report it over and over; watched for either, the hang-up reports as that.
TEST_F(LinkPollerTest, AHangUpIsReportedOnlyAsWhatIsWatchedFor)
{
    ASSERT_TRUE(poller.setInterest(watch, true, false));
    ASSERT_TRUE(poller.setInterest(watch, false, false));
    ::close(std::exchange(ends[1], -1));
    const std::chrono::nanoseconds busyBefore = threadTime();
    EXPECT_TRUE(quietFor100ms());
    EXPECT_LT(threadTime() - busyBefore, 50ms);
    ASSERT_TRUE(poller.setInterest(watch, false, true));
    EXPECT_EQ(nextCall(), (Readiness{false, true}));
    ASSERT_TRUE(poller.setInterest(watch, true, false));
    EXPECT_EQ(nextCall(), (Readiness{true, false}));
}

// The call that stops the watch keeps what it holds until it returns, and is the last one.
TEST_F(LinkPollerTest, AWatchStoppedFromItsOwnCallEndsThere)
{
    auto held = std::make_shared<int>(7);
    int seen = 0;
    int callsAfterStop = 0;
    bool stopped = false;
    const LinkPoller::Watch own = poller.watch(ends[0], [&, held](bool, bool) {
        if (stopped) {
            ++callsAfterStop;
            return;
        }
        stopped = true;
        poller.unwatch(own);
        seen = *held;
    });
    poller.unwatch(watch);
    ASSERT_TRUE(poller.setInterest(own, false, true));
    std::weak_ptr<int> gone = held;
    held.reset();
    EXPECT_TRUE(TestSupport::waitUntil([&] { return stopped; }, 1s));
    EXPECT_TRUE(quietFor100ms());
    EXPECT_EQ(seen, 7);
    EXPECT_EQ(callsAfterStop, 0);
    EXPECT_TRUE(gone.expired());
    EXPECT_FALSE(poller.setInterest(own, true, true)) << "no longer watched";
}
