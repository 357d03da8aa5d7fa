/*
 * Checks how the edit form of a dashboard answer is decoded, with rows put together as JSON text
 * and each test run once per parameter in bothSources. Rows and their optional content follow one
 * rule: an unknown section id is left out, while a known id with missing or mistyped fields raises
 * DecodingError.
 */
#include "BothSources.h"
#include "DashboardFixtures.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace DashboardFixtures;
using namespace Qt::StringLiterals;

namespace {

// The extra text needs its own leading comma, because it goes directly before the closing brace.
QString editRow(const QString& id, const QString& extra = QString())
{
    return uR"({"id":"%1","name":"N %1","hidden":false,"halfWidth":false,"moveLabel":"m","toggleLabel":"t","empty":"e"%2})"_s
        .arg(id, extra);
}

class DashboardEditViewTest : public BothSources::BothSourcesTest {
protected:
    DashboardEditView edit(const QString& rows) const
    {
        const QString json = answer({}, uR"(,"edit":{"hint":"h","reset":"r","done":"d","sections":[%1]})"_s.arg(rows));
        // The dereference relies on the edit block that the line above always writes. Broken rows
        // throw during decoding, before it is reached.
        return *decoded<DashboardView>(json.toUtf8()).edit;
    }
};

} // namespace

// emptyCharts is dropped like the unknown mood, since it is not a section that can be edited. The
// remaining rows keep their order, and a null hiddenTag reads as absent.
TEST_P(DashboardEditViewTest, KeepsRowsOfKnownSectionsInOrder)
{
    const DashboardEditView form = edit(editRow(u"body"_s) + u","_s + editRow(u"emptyCharts"_s) + u","_s +
                                        editRow(u"mood"_s) + u","_s + editRow(u"sources"_s, u",\"hiddenTag\":null"_s));
    ASSERT_EQ(form.sections.size(), 2);
    EXPECT_EQ(form.sections[0].id, DashboardSectionID::body);
    EXPECT_EQ(form.sections[1].id, DashboardSectionID::sources);
    EXPECT_EQ(form.sections[1].hiddenTag, std::nullopt);
    EXPECT_TRUE(edit(editRow(u"mood"_s)).sections.isEmpty());
}

TEST_P(DashboardEditViewTest, ContentFollowsTheSectionRule)
{
    // Only the content is dropped here; the row itself stays because its own id is known.
    EXPECT_EQ(edit(editRow(u"body"_s, uR"(,"content":{"id":"mood"})"_s)).sections[0].content, std::nullopt);
    const DashboardEditView withChart = edit(editRow(u"sleep"_s, u",\"content\":"_s + chartSection(u"sleep"_s)));
    EXPECT_EQ(withChart.sections[0].content->id(), u"sleep"_s);

    // The first two rows have broken content, a known id without its fields and an id that is a
    // number. The other two are broken themselves, lacking hidden or the id.
    const QString broken[] = {
        editRow(u"sleep"_s, uR"(,"content":{"id":"sleep"})"_s),
        editRow(u"sleep"_s, uR"(,"content":{"id":1})"_s),
        editRow(u"sleep"_s).replace(u"\"hidden\":false,"_s, u""_s),
        uR"({"name":"ohne id"})"_s,
    };
    for (const QString& json : broken)
        EXPECT_THROW(edit(json), DecodingError) << json.toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothSources, DashboardEditViewTest, BothSources::bothSources, BothSources::sourceName);
