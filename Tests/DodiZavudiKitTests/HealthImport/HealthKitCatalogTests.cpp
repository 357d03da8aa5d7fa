/*
 * Pins the catalog's lookups and the rule for which read errors stop an import. The lookup tests
 * compare results with the catalog's own entry list, while the error test wraps exceptions in
 * pointers and expects a yes or no for each.
 */
#include "DodiZavudiKit/HealthImport/HealthKitCatalog.h"
#include "DodiZavudiKit/HealthImport/HealthReadFailure.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;

TEST(HealthKitCatalog, LooksUpExactIdentifiersOnly)
{
    // The size is asserted first because first() below needs a non-empty list.
    ASSERT_EQ(HealthKitCatalog::entries().size(), 25);
    EXPECT_EQ(HealthKitCatalog::entry(u"HKQuantityTypeIdentifierStepCount"_s), HealthKitCatalog::entries().first());
    EXPECT_EQ(HealthKitCatalog::entry(u"hkquantitytypeidentifierstepcount"_s), std::nullopt);
    // Heart rate is only a workout statistic.
    EXPECT_EQ(HealthKitCatalog::entry(u"HKQuantityTypeIdentifierHeartRate"_s), std::nullopt);
    const auto vo2 = HealthKitCatalog::entry(u"HKQuantityTypeIdentifierVO2Max"_s);
    ASSERT_TRUE(vo2);
    // The two unit fields spell the same unit differently, so one cannot stand in for the other.
    EXPECT_EQ(vo2->hkUnit, u"ml/(kg*min)"_s);
    EXPECT_EQ(vo2->exportUnit, QString::fromUtf16(u"mL/min\u00B7kg"));
    EXPECT_EQ(HealthKitCatalog::workoutStatisticTypes().size(), 12);
}

TEST(HealthKitCatalog, OnlySleepIsACategory)
{
    QSet<QString> categories;
    for (const HealthKitCatalog::Entry& entry : HealthKitCatalog::entries())
        if (entry.isCategory())
            categories.insert(entry.identifier);
    EXPECT_EQ(categories, QSet<QString>{u"HKCategoryTypeIdentifierSleepAnalysis"_s});
}

TEST(HealthReadFailure, AbortsOnCancellationAndLockedDatabaseOnly)
{
    const QString other = u"NSCocoaErrorDomain"_s;
    // Domain and code count together: code 6 aborts in healthKitDomain but not under another
    // domain, and code 5 does not abort even in healthKitDomain.
    const std::pair<std::exception_ptr, bool> cases[] = {
        {std::make_exception_ptr(HealthImportCancelled()), true},
        {std::make_exception_ptr(HealthSourceError(HealthSourceError::healthKitDomain, 6)), true},
        {std::make_exception_ptr(HealthSourceError(HealthSourceError::healthKitDomain, 5)), false},
        {std::make_exception_ptr(HealthSourceError(other, 6)), false},
        {std::make_exception_ptr(std::runtime_error("x")), false},
    };
    for (const auto& [error, aborts] : cases)
        EXPECT_EQ(HealthReadFailure::abortsImport(error), aborts);
}
