/*
 * Fixes three decisions made during onboarding: which list an account tile lands in, which form an
 * account opens, and how a chosen folder is labelled. The built-in client flags link the first
 * two, because they move Withings and Strava between the lists and the Withings flag also changes
 * its form. The tests are tables run against static functions, so no state passes from one case to
 * the next.
 */
#include "DodiZavudiKit/Onboarding/OnboardingAccount.h"
#include "DodiZavudiKit/Onboarding/OnboardingFolderLabel.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;

namespace {

QStringList names(const QList<OnboardingAccount>& tiles)
{
    QStringList out;
    for (const OnboardingAccount& tile : tiles)
        out.append(tile.name());
    return out;
}

} // namespace

TEST(OnboardingAccountTest, TilesPerBuiltinClients)
{
    struct Case {
        bool withings;
        bool strava;
        QStringList simple;
        QStringList advanced;
    };
    // A missing built-in client moves its tile to the advanced list and never drops it: each row
    // holds seven names in total. The order inside a list does not depend on the flags.
    const Case cases[] = {
        {true, true, {"Ultrahuman", "Withings", "Strava", "intervals.icu"}, {"Oura", "Polar", "WHOOP"}},
        {true, false, {"Ultrahuman", "Withings", "intervals.icu"}, {"Oura", "Strava", "Polar", "WHOOP"}},
        {false, true, {"Ultrahuman", "Strava", "intervals.icu"}, {"Oura", "Withings", "Polar", "WHOOP"}},
        {false, false, {"Ultrahuman", "intervals.icu"}, {"Oura", "Withings", "Strava", "Polar", "WHOOP"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "withings " << c.withings << " strava " << c.strava);
        EXPECT_EQ(names(OnboardingAccount::simpleTiles(c.withings, c.strava)), c.simple);
        EXPECT_EQ(names(OnboardingAccount::advancedTiles(c.withings, c.strava)), c.advanced);
    }
    // The index ties this check to the order of all(), so putting another account ahead of WHOOP
    // breaks it.
    const OnboardingAccount& whoop = OnboardingAccount::all().at(5);
    EXPECT_EQ(whoop.id(), QStringLiteral("whoop"));
    EXPECT_EQ(whoop.symbol, QStringLiteral("waveform.path.ecg"));
    EXPECT_EQ(OnboardingAccount::name(SourceID::samsung_health), QStringLiteral("Samsung Health"));
}

TEST(OnboardingAccountTest, FormPerAccount)
{
    using enum SourceID;
    using Form = OnboardingAccountForm;
    struct Case {
        SourceID source;
        bool builtinWithings;
        bool ownClient;
        Form form;
    };
    // builtinWithings matters for withings alone: oura with that flag set still needs ownClient. A
    // stored own client turns the form into signIn, as the polar row shows, and ultrahuman keeps
    // the key form without one.
    const Case cases[] = {
        {ultrahuman, false, false, Form::key},     {intervals_icu, true, true, Form::key},
        {withings, true, false, Form::signIn},     {withings, false, true, Form::signIn},
        {withings, false, false, Form::ownClient}, {oura, true, false, Form::ownClient},
        {polar, false, true, Form::signIn},        {whoop, true, false, Form::ownClient},
        {strava, false, false, Form::signIn},      {apple_health, false, false, Form::signIn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(rawValue(c.source).toStdString());
        EXPECT_EQ(OnboardingAccountForms::form(c.source, c.builtinWithings, c.ownClient), c.form);
    }
}

TEST(OnboardingFolderLabelTest, NameAndICloud)
{
    struct Case {
        const char* path;
        const char* name;
        bool iCloud;
    };
    // The iCloud mark needs something below Mobile Documents, so the folder itself does not count,
    // and the match is case-sensitive, as the /users row shows. A trailing slash is ignored for
    // the name, except that the root stays "/".
    const Case cases[] = {
        {"/Users/me/Library/Mobile Documents/com~apple~CloudDocs/Health", "Health", true},
        {"/Users/me/Library/Mobile Documents/Notes/", "Notes", true},
        {"/Users/me/Library/Mobile Documents", "Mobile Documents", false},
        {"/users/me/Library/Mobile Documents/x", "x", false},
        {"/Users/me/Exports", "Exports", false},
        {"/", "/", false},
        {"", "", false},
    };
    // Home with and without a trailing slash must give the same prefix, so the whole table runs
    // for both.
    for (const char* home : {"/Users/me", "/Users/me/"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(home) + " " + c.path);
            const auto label = OnboardingFolderLabel::label(QString::fromUtf8(c.path), QString::fromUtf8(home));
            EXPECT_EQ(label, (OnboardingFolderLabel::Label{QString::fromUtf8(c.name), c.iCloud}));
        }
    }
    // An empty home leaves a relative prefix, with no slash put in front of it.
    EXPECT_TRUE(OnboardingFolderLabel::label(QStringLiteral("Library/Mobile Documents/a"), QString()).isICloud);
}
