/*
 * Checks that a date-time is accepted only if its instant in UTC lies in the years 0001 to 9999,
 * whatever its local date says. An accepted one is written in UTC and must read back as the same
 * instant.
 */
#include "BramwickLinkCore/JSON/InternetDateTime.h"

#include <gtest/gtest.h>

using namespace BramwickLinkCore;

TEST(InternetDateTimeTest, InstantsOutsideFourDigitYearsAreRefusedAndTheRestComeBack)
{
    const std::pair<const char*, const char*> cases[] = {
        {"0001-01-01T00:00:00+14:00", nullptr}, // UTC falls in the year before 0001
        {"9999-12-31T23:00:00-02:00", nullptr}, // UTC falls in 10000
        {"0000-06-01T00:00:00Z", nullptr},
        {"0001-01-01T14:00:00+14:00", "0001-01-01T00:00:00Z"},
        {"9999-12-31T21:59:59-02:00", "9999-12-31T23:59:59Z"},
        {"2026-03-01T09:15:00+01:00", "2026-03-01T08:15:00Z"},
    };
    for (const auto& [text, written] : cases) {
        const std::optional<QDateTime> read =
            InternetDateTime::parse(QString::fromLatin1(text), InternetDateTime::Fraction::allowed);
        if (!written) {
            EXPECT_FALSE(read) << text;
            continue;
        }
        ASSERT_TRUE(read) << text;
        const QString formatted = InternetDateTime::format(*read);
        EXPECT_EQ(formatted, QString::fromLatin1(written));
        // The written form of these whole seconds carries no fraction, so the stricter reader must
        // take it too.
        EXPECT_EQ(InternetDateTime::parse(formatted, InternetDateTime::Fraction::refused), read) << text;
    }
}
