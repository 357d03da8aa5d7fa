/*
 * Checks that acceptance of the terms is stored as a version string in the defaults and counts
 * only while that string equals the current version, and that the legal links are well-formed
 * https addresses. Each test works on a defaults file in its own temporary folder.
 */
#include "DodiZavudiKit/App/Consent/TermsAcceptance.h"
#include "Platform/Defaults.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace DodiZavudiKit;

namespace {

class TermsAcceptanceTest : public ::testing::Test {
protected:
    // The order matters: defaults needs the folder's path, and terms needs defaults.
    QTemporaryDir dir;
    Platform::Defaults defaults{dir.filePath(u"defaults.json"_qs)};
    TermsAcceptance terms{defaults};
};

TEST_F(TermsAcceptanceTest, AcceptAndResetRoundTrip)
{
    EXPECT_FALSE(terms.hasAcceptedCurrent());
    terms.accept();
    EXPECT_TRUE(terms.hasAcceptedCurrent());
    // A second Defaults object on the same path shows that accept() reached the file and not just
    // memory.
    EXPECT_EQ(Platform::Defaults(defaults.path()).string(u"termsAcceptedVersion"_qs), u"2026-12-05"_qs);
    terms.reset();
    EXPECT_FALSE(terms.hasAcceptedCurrent());
    EXPECT_FALSE(defaults.contains(u"termsAcceptedVersion"_qs));
}

TEST_F(TermsAcceptanceTest, OnlyTheExactCurrentVersionCounts)
{
    // One day earlier, one day later, a trailing space and an empty text all fail: the comparison
    // is for equality, not for "at least this version".
    for (const QString& stored : {u"2026-12-04"_qs, u"2026-12-06"_qs, u"2026-12-05 "_qs, QString()}) {
        defaults.setString(u"termsAcceptedVersion"_qs, stored);
        EXPECT_FALSE(terms.hasAcceptedCurrent()) << stored.toStdString();
    }
    defaults.setInteger(u"termsAcceptedVersion"_qs, 20261205);
    EXPECT_FALSE(terms.hasAcceptedCurrent()) << "a value of another type";
}

TEST(LegalLinksTest, FixedPathsOnSecureLinks)
{
    EXPECT_EQ(LegalLinks::terms().path(), u"/terms"_qs);
    EXPECT_EQ(LegalLinks::privacy().path(), u"/privacy"_qs);
    for (const QUrl& url : {LegalLinks::terms(), LegalLinks::privacy(), LegalLinks::bramwick()}) {
        EXPECT_TRUE(url.isValid());
        EXPECT_EQ(url.scheme(), u"https"_qs);
        EXPECT_FALSE(url.host().isEmpty());
    }
}

} // namespace
