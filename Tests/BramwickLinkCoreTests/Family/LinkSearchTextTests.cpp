/*
 * Tests the helpers that tidy, check and shorten search text. Cleaning replaces breaks and removes
 * direction controls, and shortening cleans as well before it cuts. Strict keys are stricter than
 * clean text, since they also refuse invisible format characters. Lengths are counted in
 * characters as a reader sees them, with a second limit in bytes.
 */
#include "BramwickLinkCore/Family/LinkSearchText.h"

#include <gtest/gtest.h>

using namespace BramwickLinkCore;

namespace {

const QString thumbsUp = QStringLiteral("👍🏽"); // one character of eight bytes

TEST(LinkSearchText, CleanTurnsBreaksIntoSpacesAndDropsDirectionControls)
{
    // Carriage return and line feed each become a space, hence the two between b and c.
    EXPECT_EQ(LinkSearchText::clean(QStringLiteral("a\tb\r\nc")), "a b  c");
    EXPECT_EQ(LinkSearchText::clean(QStringLiteral("\u202Eevil\u2066x\u2069")), "evilx");
    EXPECT_EQ(LinkSearchText::clean(QStringLiteral("\u200Fa\u200Eb\u061Cc")), "abc");
    EXPECT_EQ(LinkSearchText::clean(QStringLiteral("a\u2028b\u0085c")), "a b c");
    // Zero-width space and soft hyphen stay, and outer spaces are not trimmed.
    EXPECT_EQ(LinkSearchText::clean(QStringLiteral(" zero\u200Bwidth\u00AD ")),
                                    QStringLiteral(" zero\u200Bwidth\u00AD "));
    EXPECT_EQ(LinkSearchText::clean(QString()), QString());
}

TEST(LinkSearchText, IsCleanAllowsFormatCharactersButNoBreaksOrDirectionControls)
{
    EXPECT_TRUE(LinkSearchText::isClean(QString()));
    EXPECT_TRUE(LinkSearchText::isClean(QStringLiteral("a\u200Bb")));
    for (const QString& text :
         {QStringLiteral("a\nb"), QStringLiteral("a\u2028"), QStringLiteral("\u2066a"), QStringLiteral("a\u200F")})
        EXPECT_FALSE(LinkSearchText::isClean(text)) << text.toStdString();
}

TEST(LinkSearchText, StrictKeysAreLimitedInBytesAndRefuseFormatCharacters)
{
    const QString key64(64, u'k');
    EXPECT_FALSE(LinkSearchText::isStrictKey(QString(), 64));
    EXPECT_TRUE(LinkSearchText::isStrictKey(key64, 64));
    EXPECT_FALSE(LinkSearchText::isStrictKey(key64, 63));
    // The limit counts UTF-8 bytes: 30 letters of two bytes make 60.
    EXPECT_TRUE(LinkSearchText::isStrictKey(QString(30, u'é'), 64));
    EXPECT_TRUE(LinkSearchText::isStrictKey(QStringLiteral("a key/with punctuation"), 64));
    EXPECT_FALSE(LinkSearchText::isStrictKey(QStringLiteral("a\u200Bb"), 64));
    EXPECT_FALSE(LinkSearchText::isStrictKey(QStringLiteral("a\tb"), 64));
    EXPECT_FALSE(LinkSearchText::isStrictKey(QStringLiteral("a\u202Eb"), 64));
}

TEST(LinkSearchText, DatesArePlainDaysOrInternetDateTimesOnRealDays)
{
    // The day must exist in its year and have two-digit parts. A time needs the T, seconds and a
    // zone, so "2024-05-01T08:30" fails, and surrounding spaces are not forgiven.
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"2024-02-29", true},
        {"2023-02-29", false},
        {"2024-2-09", false},
        {"2024-04-31", false},
        {"2024-13-01", false},
        {"2024-05-01T08:30:00Z", true},
        {"2024-05-01T08:30:00.250+02:00", true},
        {"2024-05-01T08:30", false},
        {"2024-02-30T08:30:00Z", false},
        {" 2024-05-01", false},
        {"2024-05-01T25:00:00Z", false},
        {"2024-05-01 08:30:00Z", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LinkSearchText::isValidDate(QString::fromUtf8(c.text)), c.valid) << c.text;
}

TEST(LinkSearchText, BoundedCutsByCharactersThenBytes)
{
    EXPECT_EQ(LinkSearchText::bounded(QString(70, u'a'), 60, 240), QString(60, u'a'));
    // Sixty characters would pass the first limit, but at eight bytes each only 240 / 8 = 30 fit
    // the second.
    EXPECT_EQ(LinkSearchText::bounded(thumbsUp.repeated(60), 60, 240), thumbsUp.repeated(30));
    // The letter and its combining accent are one character and stay together.
    EXPECT_EQ(LinkSearchText::bounded(QStringLiteral("e\u0301x"), 1, 240), QStringLiteral("e\u0301"));
    EXPECT_EQ(LinkSearchText::bounded(QStringLiteral(" a\nb "), 60, 240), " a b ");
    EXPECT_EQ(LinkSearchText::characterCount(thumbsUp + QStringLiteral("e\u0301")), 2);
    EXPECT_TRUE(LinkSearchText::isBlank(QStringLiteral(" \n\t\u2028")));
    // A zero-width space is not white space, so this text does not count as blank.
    EXPECT_FALSE(LinkSearchText::isBlank(QStringLiteral(" \u200B ")));
}

} // namespace
