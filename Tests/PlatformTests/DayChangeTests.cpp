#include "Platform/DayChange.h"
#include "Platform/SleepWake.h"
#include "Platform/TimeZoneSource.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/ManualSleepWake.h"
#include "TestSupport/ManualTimeZoneSource.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Platform;
using namespace std::chrono_literals;

namespace {

TEST(DayChange, FiresAtLocalMidnightAndIsArmedAgainAfterAJumpOfTheWallClock)
{
    ManualClock clock;
    clock.setCurrentDateTime(QDateTime(QDate(2026, 3, 10), QTime(23, 0)));
    ManualTimeZoneSource zones;
    ManualSleepWake wake;
    DayChange change(clock, zones, wake);
    QSignalSpy days(&change, &DayChange::dayChanged);

    clock.advance(59min);
    EXPECT_EQ(days.count(), 0);
    clock.advance(2min);
    EXPECT_EQ(days.count(), 1);
    clock.advance(23h);
    EXPECT_EQ(days.count(), 1);
    clock.advance(1h);
    EXPECT_EQ(days.count(), 2) << "armed again when it fired";

    // After sleeping into the next day (the wall clock jumped), the wake tells at once.
    clock.setCurrentDateTime(QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
    wake.wake();
    EXPECT_EQ(days.count(), 3);
    // A new zone on the same day says nothing.
    zones.post();
    EXPECT_EQ(days.count(), 3);
}

} // namespace
