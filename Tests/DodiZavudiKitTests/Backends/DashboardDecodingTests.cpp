/*
 * Checks that dashboard answers are decoded away from the calling thread, with the same result as
 * decoding directly.
 */
#include "DashboardFixtures.h"

#include "DodiZavudiKit/Backends/DashboardDecoding.h"

#include "TestSupport/RunTask.h"

#include <QThread>

#include <gtest/gtest.h>

using namespace DodiZavudiKit;

namespace {

// Ignores its input and reports the thread its decode ran on.
struct ThreadProbe {
    QThread* decodedOn = nullptr;
    static ThreadProbe decode(const JSONValue&) { return {QThread::currentThread()}; }
};

} // namespace

TEST(DashboardDecodingTest, DecodesOnAWorkerAndPassesFailuresOn)
{
    const ThreadProbe probe = TestSupport::runTask(decodeOffGuiThread<ThreadProbe>(JSONValue()));
    EXPECT_NE(probe.decodedOn, QThread::currentThread());

    const JSONValue answer = JSONValue::parse(DashboardFixtures::answer().toUtf8());
    EXPECT_EQ(TestSupport::runTask(decodeOffGuiThread<DashboardView>(answer)), DashboardView::decode(answer));
    // A number is not a dashboard; the error thrown on the worker must reach the awaiting caller
    // with its type intact.
    EXPECT_THROW(TestSupport::runTask(decodeOffGuiThread<DashboardView>(JSONValue(3.0))), DecodingError);
}
