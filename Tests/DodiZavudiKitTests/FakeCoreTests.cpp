// The fake core that the store and view tests share: answers resume from the event loop, and nothing
// of one fake holds back the fakes of later tests in the same process.
#include "TestSupport/FakeDashboardBackend.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;

TEST(FakeCoreTest, AFakeGoneBeforeItsAnsweredCallResumedLeavesLaterFakesUnhindered)
{
    const QString units = QStringLiteral("units.get");
    {
        TestSupport::FakeDashboardBackend gone;
        gone.always(units, UnitsState());
        // Answered on arrival: its resume is still queued when the fake goes.
        QCoro::Task<UnitsState> unresumed = gone.units(MacUnitDefaults(), std::nullopt);
    }
    TestSupport::FakeDashboardBackend later;
    QCoro::Task<UnitsState> task = later.units(MacUnitDefaults(), std::nullopt);
    ASSERT_TRUE(later.answer(units, UnitsState()));
    EXPECT_TRUE(task.isReady()) << "an answered call has resumed when the answer returns";
}
