/*
 * Checks the day brief tile through its state() string and its texts: "loading" while a request is
 * pending, "brief" once the store holds the brief of its day, and "error" for a failure or an
 * empty day. The store keeps one brief for all tiles, so a tile has to compare days before it
 * draws. The fixture shows each tile in one shared window, then a test answers or fails the latest
 * request and looks at once.
 */
#include "PageTestSupport.h"

#include "DodiZavudiUI/Dashboard/Cards/DayBriefWidget.h"
#include "DodiZavudiUI/Dashboard/Charts/NightCurves.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"
#include "DodiZavudiUI/Dashboard/Style/StatusViews.h"

#include <QFile>

using namespace DodiZavudiUI;
using namespace Qt::StringLiterals;

namespace {

QString recordedBrief()
{
    QFile file(TestSupport::fixturesDir() + u"/answers/DayBriefView.json"_s);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

class DayBriefWidgetTest : public UITest::PageFixture {
protected:
    // The tile belongs to the fixture's window. Events run once after it is shown, so its request
    // is out when this returns.
    DayBriefWidget* tile(const QString& day)
    {
        auto* made = new DayBriefWidget(*store, day, u"Day brief"_s, &host.window);
        host.show();
        made->show();
        QCoreApplication::processEvents();
        return made;
    }
    // Counts hidden texts too, in child order: the title comes first and an error last.
    QStringList texts(const QWidget* widget)
    {
        QStringList result;
        for (const DashboardText* text : widget->findChildren<DashboardText*>())
            result << text->text();
        return result;
    }

    UITest::Host host;
};

} // namespace

TEST_F(DayBriefWidgetTest, AnEmptyDayShowsTheNoDataTextWithoutAskingTheCore)
{
    DayBriefWidget* brief = tile(QString());
    EXPECT_EQ(backend.count(u"dashboard.dayBrief"_s), 0);
    EXPECT_EQ(brief->state(), u"error"_s);
    EXPECT_EQ(texts(brief), (QStringList{u"Day brief"_s, store->text(u"macos.widgets.noData"_s)}));
}

TEST_F(DayBriefWidgetTest, ShowsTheBriefOfItsDayAndReloadsWithANewAnswerKeepingItMeanwhile)
{
    // Loaded before the tile exists, so that the second load below counts as a new answer.
    loadWith(recorded());
    DayBriefWidget* brief = tile(u"2026-12-17"_s);
    EXPECT_EQ(brief->state(), u"loading"_s);
    EXPECT_NE(brief->findChild<BusySpinner*>(), nullptr);
    ASSERT_EQ(backend.count(u"dashboard.dayBrief"_s), 1);
    Fake::answerJSON(last(u"dashboard.dayBrief"_s), recordedBrief());
    EXPECT_EQ(brief->state(), u"brief"_s);
    EXPECT_EQ(texts(brief).first(), u"Thursday, December 17, 2026"_s);
    EXPECT_EQ(brief->findChildren<NightCurves*>().size(), 1) << "the night chart of the sleep section";

    loadWith(recorded());
    EXPECT_EQ(backend.count(u"dashboard.dayBrief"_s), 2) << "a new answer reloads: " << brief->loadKey().toStdString();
    EXPECT_EQ(brief->state(), u"brief"_s) << "the old brief of the same day stays meanwhile";
}

TEST_F(DayBriefWidgetTest, AFailureShowsUnderTheTilesOwnTitleAndATileOfAnotherDayWaits)
{
    DayBriefWidget* brief = tile(u"2026-12-17"_s);
    Fake::fail(last(u"dashboard.dayBrief"_s), DodiZavudiKit::RPCError(-3, u"Timeout"_s));
    EXPECT_EQ(brief->state(), u"error"_s);
    EXPECT_EQ(texts(brief).first(), u"Day brief"_s);
    const auto* error = brief->findChildren<DashboardText*>().last();
    EXPECT_EQ(error->colorRole(), &DashboardPalette::danger);

    DayBriefWidget* other = tile(u"2026-12-16"_s);
    // This answers the request for December 16 with the recording of December 17. The new tile
    // must therefore go on waiting, while the tile that had failed now finds its own day in the
    // store.
    Fake::answerJSON(last(u"dashboard.dayBrief"_s), recordedBrief());
    EXPECT_EQ(other->state(), u"loading"_s) << "the slot holds another day's brief";
    EXPECT_EQ(brief->state(), u"brief"_s);
}
