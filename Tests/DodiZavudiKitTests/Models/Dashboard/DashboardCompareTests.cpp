/*
 * Covers both directions of the comparison data: the request that is encoded for the core, and the
 * compare block that is decoded from a dashboard answer. The answer tests build JSON text from
 * small pieces and run once for each parameter in bothSources. Together they separate an unknown
 * kind, which is dropped quietly, from a known kind with broken fields, which makes the whole
 * answer fail.
 */
#include "BothSources.h"
#include "DashboardFixtures.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace DashboardFixtures;
using namespace Qt::StringLiterals;

namespace {

// The active text must bring its own trailing comma, as it is placed directly before the dialog
// member. Left empty, the answer has no active comparison.
QString compareAnswer(const QString& active, const QString& options)
{
    return answer({}, uR"(,"compare":{%1"dialog":{"live":"Jetzt","liveFrom":"2025-03-01","liveTo":"2025-03-14",)"
                      uR"("locale":"de","options":[%2]}})"_s.arg(active, options));
}

// The days a and b are not dates on purpose: decoding takes them as plain text.
const QString previous = uR"({"kind":"previous","label":"Vorher","fromDay":"a","toDay":"b","disabled":false})"_s;
const QString customOption = uR"({"kind":"custom","label":"Eigene","disabled":true})"_s;

class CompareAnswerTest : public BothSources::BothSourcesTest {
protected:
    DashboardView decodeView(const QString& json) const { return decoded<DashboardView>(json.toUtf8()); }
};

} // namespace

// forCore removes the days for every kind but custom, and a missing day leaves its key out instead
// of writing null. Decoding therefore gives back the reduced request, not the one it started from.
TEST(CompareRequestTest, OnlyCustomTravelsWithItsDays)
{
    struct Case {
        CompareRequest request;
        QByteArray json;
    };
    const Case cases[] = {
        {{CompareKind::custom, u"2025-01-01"_s, u"2025-01-31"_s},
         R"({"fromDay":"2025-01-01","kind":"custom","toDay":"2025-01-31"})"},
        {{CompareKind::previous, u"2025-01-01"_s, u"2025-01-31"_s}, R"({"kind":"previous"})"},
        {{CompareKind::custom, u"2025-01-01"_s, std::nullopt}, R"({"fromDay":"2025-01-01","kind":"custom"})"},
        {{CompareKind::lastYear, std::nullopt, std::nullopt}, R"({"kind":"lastYear"})"},
    };
    for (const Case& c : cases) {
        const JSONValue sent = c.request.forCore().encode();
        // Compared as parsed values and not as text, so the layout of the expected JSON is
        // irrelevant.
        EXPECT_EQ(sent, JSONValue::parse(c.json)) << c.json.constData();
        EXPECT_EQ(CompareRequest::decode(sent), c.request.forCore());
    }
    // In a request an unknown kind is an error, unlike in an answer, where the entry is skipped.
    EXPECT_THROW(CompareRequest::decode(JSONValue::parse(R"({"kind":"nextYear"})")), DecodingError);
}

// The dropped entries also carry numbers where text belongs. That they cause no error shows that
// the kind decides before the other fields count.
TEST_P(CompareAnswerTest, AnswerDropsEntriesOfUnknownKinds)
{
    const DashboardView view =
        decodeView(compareAnswer(uR"("active":{"kind":"nextWeek","chip":5},)"_s,
                                 previous + uR"(,{"kind":"tomorrow","label":7},)"_s + customOption));
    ASSERT_TRUE(view.compare);
    EXPECT_EQ(view.compare->active, std::nullopt);
    // Stops the test on a wrong size, since the lines below index into the list.
    ASSERT_EQ(view.compare->dialog.options.size(), 2);
    EXPECT_EQ(view.compare->dialog.options[0].kind, CompareKind::previous);
    EXPECT_EQ(view.compare->dialog.options[1].kind, CompareKind::custom);
    EXPECT_EQ(view.compare->dialog.options[1].fromDay, std::nullopt);
    EXPECT_TRUE(view.compare->dialog.options[1].disabled);

    const DashboardView active = decodeView(
        compareAnswer(uR"("active":{"kind":"lastYear","fromDay":"x","toDay":"y","chip":"Vorjahr"},)"_s, previous));
    EXPECT_EQ(active.compare->active->chip, u"Vorjahr"_s);
}

TEST_P(CompareAnswerTest, RefusesBrokenEntriesOfKnownKinds)
{
    // In order: an option without disabled, an active entry without chip, a kind that is a number,
    // an option without kind, and a compare block without its dialog. A kind of the wrong type is
    // refused and not treated as unknown.
    const QString cases[] = {
        compareAnswer({}, uR"({"kind":"previous","label":"Vorher"})"_s),
        compareAnswer(uR"("active":{"kind":"previous","fromDay":"x","toDay":"y"},)"_s, previous),
        compareAnswer(uR"("active":{"kind":3,"fromDay":"x","toDay":"y","chip":"c"},)"_s, previous),
        compareAnswer({}, uR"({"label":"ohne Art","disabled":false})"_s),
        answer({}, uR"(,"compare":{"active":null})"_s),
    };
    for (const QString& json : cases)
        EXPECT_THROW(decodeView(json), DecodingError) << json.toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothSources, CompareAnswerTest, BothSources::bothSources, BothSources::sourceName);
