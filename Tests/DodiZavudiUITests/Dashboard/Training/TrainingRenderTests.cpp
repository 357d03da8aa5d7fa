// Renders the training home, every sport page, a workout and the opened time-by-sport card over ten
// years of the stand-in core's demo data, light and dark, at two window sizes, to PNGs under the build
// folder, to look at them.
#include "Dashboard/Training/TrainingTestSupport.h"

#include "TestSupport/RunTask.h"
#include "TestSupport/StandInCore.h"

#include "DodiZavudiUI/Dashboard/Training/TrainingHome.h"
#include "DodiZavudiUI/Dashboard/Training/TrainingPage.h"
#include "DodiZavudiUI/Dashboard/Training/TrainingTimeBySport.h"
#include "DodiZavudiUI/Dashboard/Training/TrainingViews.h"
#include "DodiZavudiUI/Dashboard/Training/WorkoutHeatmap.h"

#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using DodiZavudiKit::TrainingLevel;

namespace {

class TrainingRenderTest : public UITest::StandInTrainingFixture {
protected:
    void SetUp() override
    {
        UITest::StandInTrainingFixture::SetUp();
        startDemo(3650);
    }

    void go(TrainingLevel level) { TestSupport::runTask(store->training().go(std::move(level)), 120s); }

    // The page in a scroll area in both looks and sizes; `prepare` runs on each page before it is saved.
    void render(const QString& state, const std::function<void(DodiZavudiUI::TrainingPage&)>& prepare = {})
    {
        for (const bool dark : {false, true})
            for (const QSize size : {QSize(1200, 800), QSize(900, 520)}) {
                pin({.dark = dark});
                UITest::Host host(size);
                auto* area = new QScrollArea(&host.window);
                area->setFrameShape(QFrame::NoFrame);
                area->setWidgetResizable(true);
                area->setGeometry(host.window.rect());
                auto* page = new DodiZavudiUI::TrainingPage(*store, DodiZavudiUI::trainingViews());
                page->setContentsMargins(24, 24, 24, 24);
                area->setWidget(page);
                page->setAutoFillBackground(false); // the scroll area fills its page in Qt's window colour
                host.show();
                if (prepare)
                    prepare(*page);
                for (int turn = 0; turn < 8; ++turn)
                    QCoreApplication::processEvents();
                const QString name = QStringLiteral("%1-%2-%3x%4").arg(state, dark ? u"dark" : u"light").arg(size.width()).arg(size.height());
                const QImage window = host.window.grab().toImage();
                EXPECT_TRUE(window.save(QStringLiteral("%1/training-%2-window.png").arg(UITest::renderFolder(), name)));
                EXPECT_TRUE(UITest::saveRenders(*page, name)) << name.toStdString();
            }
    }
};

TEST_F(TrainingRenderTest, TenYearsOfHomeSportsAndAWorkout)
{
    go(TrainingLevel::home());
    ASSERT_TRUE(store->training().home());
    const DodiZavudiKit::TrainingHomeView home = *store->training().home();
    EXPECT_GT(home.heatmap.tabs.value(QStringLiteral("minutes")).weeks.size(), 500);
    render(QStringLiteral("home"));
    render(QStringLiteral("home-open"), [](DodiZavudiUI::TrainingPage& page) {
        for (auto* card : page.findChildren<DodiZavudiUI::TrainingTimeBySport*>())
            card->toggle();
    });
    // The calendar scrolled into view with the keyboard cursor's tip open.
    render(QStringLiteral("home-tip"), [](DodiZavudiUI::TrainingPage& page) {
        auto* area = qobject_cast<QScrollArea*>(page.parentWidget()->parentWidget());
        for (int turn = 0; turn < 8; ++turn)
            QCoreApplication::processEvents();
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        if (auto* heatmap = page.findChild<DodiZavudiUI::WorkoutHeatmap*>())
            heatmap->setFocus(Qt::TabFocusReason);
    });
    for (const QString& sport : home.tabs) {
        go(TrainingLevel::sportPage(sport));
        ASSERT_TRUE(store->training().sportPage());
        render(QStringLiteral("sport-") + sport);
    }
    go(TrainingLevel::workout(home.list.first().start, home.list.first().sport));
    render(QStringLiteral("workout"));
}

} // namespace
