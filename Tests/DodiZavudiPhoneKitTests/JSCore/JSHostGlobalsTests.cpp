/*
 * Runs short scripts inside a started JavaScript host and compares the compact JSON they return,
 * which covers the timers, the clock and the UTF-8 codecs of `__lhHost`. The fixture starts a
 * fresh host before each test and the base class stops it afterwards, so no timer carries over
 * from one test to the next. A script that has to see timers fire returns a promise, which a later
 * timer resolves with what was collected. Some tests then ask the host itself for its count of
 * active timers.
 */
#include "JSCore/JSCoreTestHost.h"

#include <QDir>

#include <sys/resource.h>

namespace DodiZavudiKit::Testing {
namespace {

// Leaves this process a few descriptors beyond those it holds, while the object lives.
class FewDescriptors {
public:
    // The new limit is what is open now plus `spare`: 40 entries under /proc/self/fd and a spare
    // of 24 give 64.
    explicit FewDescriptors(rlim_t spare)
    {
        getrlimit(RLIMIT_NOFILE, &m_previous);
        const rlim_t open = rlim_t(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
        // Only the soft limit drops. The hard limit keeps its value, because an unprivileged
        // process could not raise it again in the destructor.
        const rlimit few{open + spare, m_previous.rlim_max};
        setrlimit(RLIMIT_NOFILE, &few);
    }
    ~FewDescriptors() { setrlimit(RLIMIT_NOFILE, &m_previous); }
    // A copy would put the old limit back as soon as it died, while the first object still counts
    // on the low one.
    FewDescriptors(const FewDescriptors&) = delete;
    FewDescriptors& operator=(const FewDescriptors&) = delete;

private:
    rlimit m_previous{};
};

class JSHostGlobalsTest : public JSCoreTest {
protected:
    void SetUp() override { startHost(); }
};

TEST_F(JSHostGlobalsTest, TimeoutsRunWithTheirArguments)
{
    // A missing and a negative delay both fire ahead of the 10 ms timer and pass no arguments;
    // what follows the delay reaches the callback. The 40 ms timer answers last.
    EXPECT_EQ(evaluate(QStringLiteral(R"(
        const h = __lhHost, seen = [];
        return new Promise((done) => {
          h.setTimeout((...a) => seen.push(["plain", a.length]));
          h.setTimeout((...a) => seen.push(["negative", a.length]), -5);
          h.setTimeout((x, y) => seen.push(["extra", x, y]), 10, "a", 2);
          h.setTimeout(() => done(seen), 40);
        });)")),
                       QByteArray(R"([["plain",0],["negative",0],["extra","a",2]])"));
}

TEST_F(JSHostGlobalsTest, RefusedAndClampedDelays)
{
    // What is not a function gets id 0 and no timer. NaN, Infinity and 3e9, which is above
    // 2147483647, all fire within the 50 ms, while 2147483647 itself is still waiting and has to
    // be cleared. The sort is by text, hence "3000000000" before "5".
    EXPECT_EQ(evaluate(QStringLiteral(R"(
        const h = __lhHost, fired = [];
        const ids = [h.setTimeout("x", 1), h.setTimeout(), h.setInterval(42)];
        for (const d of [NaN, Infinity, 3e9, "5"]) h.setTimeout(() => fired.push(String(d)), d);
        const longest = h.setTimeout(() => fired.push("longest"), 2147483647);
        return new Promise((done) => h.setTimeout(() => { const left = [longest > 0]; h.clearTimeout(longest); done([ids, fired.sort(), left]); }, 50));)")),
                       QByteArray(R"([[0,0,0],["3000000000","5","Infinity","NaN"],[true]])"));
    EXPECT_EQ(TestSupport::runTask(host->activeTimers()), 0);
}

TEST_F(JSHostGlobalsTest, IntervalsRepeatUntilCleared)
{
    // Interval `a` clears itself during its third call. Timeouts and intervals share their ids, as
    // clearTimeout ends interval `b`; clearing an unknown id or the same one twice does nothing.
    // The last 20 ms show that `b` stays silent.
    EXPECT_EQ(evaluate(QStringLiteral(R"(
        const h = __lhHost;
        let inside = 0, outside = 0, zero = 0;
        const a = h.setInterval(() => { if (++inside === 3) h.clearInterval(a); }, 1);
        const b = h.setInterval(() => outside++, 0);
        const c = h.setInterval(() => zero++, 0.5);
        h.clearInterval(0); h.clearInterval("x");
        return new Promise((done) => h.setTimeout(() => {
          h.clearTimeout(b); h.clearInterval(c); h.clearInterval(c);
          const after = outside;
          h.setTimeout(() => done([inside, outside > 3, zero > 3, outside === after, a < b && b < c]), 20);
        }, 60));)")),
                       QByteArray("[3,true,true,true,true]"));
    EXPECT_EQ(TestSupport::runTask(host->activeTimers()), 0);
}

TEST_F(JSHostGlobalsTest, AnyNumberOfTimersFireInTheOrderTheyFallDueAndTakeNoDescriptor)
{
    // Set after SetUp has started the host, so the host's own descriptors count as already open.
    // One descriptor per timer would run out long before 2000.
    const FewDescriptors limit(24);
    // Each timer's due time lies between the clock read before and after its setTimeout.
    EXPECT_EQ(evaluate(QStringLiteral(R"(
        const h = __lhHost, fired = [], window = [];
        for (let i = 0; i < 2000; i++) {
          const delay = ((i * 7) % 13) * 3, before = h.now();
          const id = h.setTimeout(() => fired.push(i), delay);
          window.push([before + delay, h.now() + delay, id > 0]);
        }
        return new Promise((done) => h.setTimeout(() => {
          const misordered = fired.filter((i, k) => k > 0 && window[i][1] < window[fired[k - 1]][0]).length;
          done([fired.length, new Set(fired).size, window.every((w) => w[2]), misordered]);
        }, 200));)")),
                       QByteArray("[2000,2000,true,0]"));
    // With 500 timers still pending, a file can be opened for writing and reading. Reading the
    // bytes back is the proof, since JSON prints an undefined `ok` in an array as null too.
    EXPECT_EQ(evaluate(QStringLiteral(R"(
        const h = __lhHost, fs = native.fs, path = host.userData + "-file";
        for (let i = 0; i < 500; i++) h.setTimeout(() => {}, 100000);
        const written = fs.writeFile(path, new Uint8Array([1, 2, 3]));
        return [written.ok, Array.from(fs.readFile(path).ok)];)")),
                       QByteArray("[null,[1,2,3]]"));
}

TEST_F(JSHostGlobalsTest, TimersEndWithTheHost)
{
    EXPECT_EQ(evaluate(
        QStringLiteral("__lhHost.setInterval(() => {}, 5); __lhHost.setTimeout(() => {}, 100000); return 1;")), "1");
    EXPECT_EQ(TestSupport::runTask(host->activeTimers()), 2);
    // TearDown stops the host once more, so a second stop has to be accepted.
    TestSupport::runTask(host->stop());
    EXPECT_EQ(TestSupport::runTask(host->activeTimers()), 0);
}

TEST_F(JSHostGlobalsTest, ClockAndCodecs)
{
    // Text that is not a string encodes to nothing, and a lone 0xff decodes to U+FFFD. Only the
    // two unsigned byte arrays decode; the other buffers give an empty text. The subarray must
    // honour its offset and length: "hi", without the 1 and 2 around it.
    EXPECT_EQ(evaluate(QStringLiteral(R"(
        const h = __lhHost, a = h.now(), b = h.now();
        const view = new Uint8Array([1, 0x68, 0x69, 2]).subarray(1, 3);
        return [b >= a, Array.from(h.utf8Encode(42)), Array.from(h.utf8Encode("\u00e9")),
                h.utf8Decode(new Uint8Array([0xff])) === "\ufffd", h.utf8Decode(new Uint8ClampedArray([0x6f, 0x6b])),
                h.utf8Decode(new ArrayBuffer(2)), h.utf8Decode(new DataView(new ArrayBuffer(2))), h.utf8Decode(new Int8Array([0x41])),
                h.utf8Decode(view)];)")),
                       QByteArray(R"([true,[],[195,169],true,"ok","","","","hi"])"));
}

} // namespace
} // namespace DodiZavudiKit::Testing
