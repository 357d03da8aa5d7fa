/*
 * Tests the parts of the source pages that need no widget or store: which import rows show, how a
 * fraction becomes a bar value, which help steps an own client gets, and which links the pages
 * offer. Each is called directly with plain values and its result compared, so the cases don't
 * depend on one another.
 */
#include "DodiZavudiApp/SourceSettings/ImportStatePlan.h"
#include "DodiZavudiApp/SourceSettings/OwnClientHelp.h"
#include "DodiZavudiApp/SourceSettings/SourceHelpLinks.h"

#include "DodiZavudiKit/Backends/SettingsHost.h"

#include <gtest/gtest.h>

using namespace DodiZavudiApp;
using DodiZavudiKit::OwnClientSource;
using Row = ImportStateRow;

namespace {

TEST(ImportStatePlan, RowsFollowTheFlagsInTheBlocksOrder)
{
    struct Case {
        const char* name;
        ImportStateInputs inputs;
        QList<Row> rows;
    };
    // Inputs that are not named keep their defaults. The order of the expected rows counts too:
    // the repair note stands before the running row, and the cancelled note before the diagnostic.
    const Case cases[] = {
        {"nothing", {}, {}},
        {"repair", {.dataFixRunning = true}, {Row::dataFixNote}},
        {"running", {.importRunning = true, .fraction = 0.4}, {Row::running}},
        {"repair and import", {.dataFixRunning = true, .importRunning = true}, {Row::dataFixNote, Row::running}},
        {"cancelled", {.cancelled = true}, {Row::cancelledNote}},
        {"cancelled with a diagnostic", {.cancelled = true, .diagnostic = true}, {Row::cancelledNote, Row::diagnostic}},
        {"failed", {.diagnostic = true}, {Row::diagnostic}},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        EXPECT_EQ(ImportStatePlan::rows(item.inputs), item.rows);
    }
}

// The value is cut, not rounded: 0.25 gives 250, and 0.9999 gives 999 where rounding would give
// 1000 and show a full bar before the end. Without a fraction there is no value at all, which
// differs from 0.
TEST(ImportStatePlan, TheBarMovesWithoutAFractionAndNeverFillsWhileRunning)
{
    EXPECT_EQ(ImportStatePlan::barValue(std::nullopt), std::nullopt);
    EXPECT_EQ(ImportStatePlan::barValue(0.0), 0);
    EXPECT_EQ(ImportStatePlan::barValue(0.25), 250);
    EXPECT_EQ(ImportStatePlan::barValue(0.99), 990);
    EXPECT_EQ(ImportStatePlan::barValue(0.9999), 999);
    EXPECT_LT(*ImportStatePlan::barValue(0.99), ImportStatePlan::barSteps);
}

TEST(OwnClientHelp, TheRedirectStepStandsSecondOnlyWithARedirect)
{
    // Returns the key, followed by the uri value when values are passed, so the expected lists
    // show both which text was asked for and which redirect went into it.
    const OwnClientHelp::Text text = [](const QString& key, const DodiZavudiKit::Messages::Values& values) {
        return values.isEmpty() ? key : key + QStringLiteral(" ") + values.value(QStringLiteral("uri"));
    };
    // Without a redirect the second step drops out and the later keys keep their numbers, so step1
    // is followed by step3.
    EXPECT_EQ(OwnClientHelp::steps(OwnClientSource::polar, std::nullopt, text),
              QStringList({"health.help.polar.step1", "health.help.polar.step3", "health.help.polar.step4"}));
    EXPECT_EQ(
        OwnClientHelp::steps(OwnClientSource::oura, QStringLiteral("dodizavudi://oauth/oura"), text),
                             QStringList({"health.help.oura.step1", "health.oura.redirect dodizavudi://oauth/oura",
                                          "health.help.oura.step3", "health.help.oura.step4"}));
    // The optional holds a null string here. Only the presence of a value decides, so the redirect
    // step stays and the count is four.
    EXPECT_EQ(OwnClientHelp::steps(OwnClientSource::whoop, QString(), text).size(), 4)
        << "an empty redirect still counts";
}

TEST(SourceHelpLinks, EveryLinkIsAnHttpsAddressTheStoreOpens)
{
    const QStringList links = SourceHelpLinks::all();
    for (const QString& link : links) {
        SCOPED_TRACE(link.toStdString());
        EXPECT_TRUE(DodiZavudiKit::SettingsLinks::httpsURL(link).has_value());
    }
    EXPECT_TRUE(SourceHelpLinks::appleShortcutsGuide().endsWith(QStringLiteral("/guide/shortcuts/welcome/ios")));
}

} // namespace
