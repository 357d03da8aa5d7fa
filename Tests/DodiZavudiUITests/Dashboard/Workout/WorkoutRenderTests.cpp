// Renders analysed workouts of the stand-in core's demo data (a run and a strength session) on the
// workout page in its layouts, and the focus view's workouts panel, light and dark, 1200 and 800
// wide, to PNGs under the build folder, to look at them.
#include "Dashboard/Training/TrainingTestSupport.h"

#include "TestSupport/RunTask.h"
#include "TestSupport/StandInCore.h"

#include "DodiZavudiUI/Dashboard/Workout/OnlineConsentPrompt.h"
#include "DodiZavudiUI/Dashboard/Workout/WorkoutExplore.h"
#include "DodiZavudiUI/Dashboard/Workout/WorkoutSummary.h"

#include <QScrollArea>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using DodiZavudiKit::TrainingLevel;
using DodiZavudiKit::WorkoutSummaryView;

namespace {

// Drives the real training pages over the demo store. detail() walks the store to one workout,
// then render() draws a widget made from it once per appearance and width. The checks only cover
// that a workout is found and that the pictures are saved; how they look is left to the eye.
class WorkoutRenderTest : public UITest::StandInTrainingFixture {
protected:
    // The base set-up has to run first, because startDemo works on what the fixture prepared.
    void SetUp() override
    {
        UITest::StandInTrainingFixture::SetUp();
        startDemo(365);
    }

    // The detail of the newest workout of the sport, as the training page opens it.
    std::optional<WorkoutSummaryView> detail(const QString& sport)
    {
        // Home is opened first because its list is what the loop below searches. runTask waits for
        // the task here, with 120 seconds as the limit, and a home that is still empty afterwards
        // ends in nullopt instead of a crash.
        TestSupport::runTask(store->training().go(TrainingLevel::home()), 120s);
        if (!store->training().home())
            return std::nullopt;
        for (const auto& entry : store->training().home()->list)
            if (entry.sport == sport) {
                // An entry is addressed by its start together with its sport. The first match ends
                // the search, so the order of the list decides which workout is drawn.
                TestSupport::runTask(store->training().go(TrainingLevel::workout(entry.start, entry.sport)), 120s);
                return store->training().detail();
            }
        return std::nullopt;
    }

    // The page with the prompt of the dashboard window's texts, answered or not.
    void render(const QString& name, const std::function<QWidget*()>& make, bool answered)
    {
        // The answer is stored before any widget exists, so each page is built with the consent
        // state its picture is meant to show.
        defaults.setBoolean(u"onlineContentAnswered"_s, answered);
        for (const bool dark : {false, true})
            for (const int width : {1200, 800}) {
                // The appearance is pinned before the host and the content are created, and both
                // are new in each round, so no round inherits colours or sizes from the one
                // before.
                pin({.dark = dark});
                UITest::Host host(QSize(width, 1600));
                host.environment().set(DodiZavudiUI::userDefaults, &defaults);
                host.environment().set(DodiZavudiUI::DashboardKeys::pageViewportSize, QSizeF(width, 900));
                // The prompt's texts come from the store under one shared prefix, for example
                // macos.onlineConsent.title. Its answer callback returns true and writes nothing
                // to the defaults, so the state set above holds for all four pictures.
                auto prompt = std::make_shared<DodiZavudiUI::OnlineConsentPrompt>();
                const auto text = [this](const QString& key) { return store->text(u"macos.onlineConsent."_s + key); };
                prompt->title = text(u"title"_s);
                prompt->body = text(u"body"_s);
                prompt->note = text(u"note"_s);
                prompt->load = text(u"load"_s);
                prompt->skip = text(u"skip"_s);
                prompt->answer = [](bool) -> QCoro::Task<bool> { co_return true; };
                host.environment().set(DodiZavudiUI::onlineConsentPrompt, DodiZavudiUI::OnlineConsentPromptRef(prompt));
                QWidget* content = make();
                // make() takes no parent, so the content joins the host's window here, after the
                // environment is filled and before the window is shown. From then on the window
                // owns it.
                content->setParent(&host.window);
                content->setContentsMargins(24, 24, 24, 24);
                content->setGeometry(0, 0, width, 1600);
                host.show();
                // Several turns of the event loop are run because handling one event can post
                // another, such as a layout request. The height is measured only after that.
                for (int turn = 0; turn < 8; ++turn)
                    QCoreApplication::processEvents();
                // The page is cut to the height it needs at this width. heightForWidth gives -1
                // for a widget whose height doesn't depend on its width, and then the size hint
                // counts. The result is at least 200, so a hint of 150 still gives a picture 200
                // high.
                content->resize(width,
                                std::max(200, content->heightForWidth(width) > 0 ? content->heightForWidth(width)
                                                                                 : content->sizeHint().height()));
                QCoreApplication::processEvents();
                // Name, appearance and width together keep the files apart, for example
                // workout-run-framed-dark-800.
                const QString file = u"workout-%1-%2-%3"_s.arg(name, dark ? u"dark"_s : u"light"_s).arg(width);
                EXPECT_TRUE(UITest::saveRenders(*content, file)) << file.toStdString();
            }
    }
};

TEST_F(WorkoutRenderTest, RunAndStrengthInEveryLayout)
{
    // The run is required and its absence stops the test, while the strength session further down
    // is drawn only when the demo data has one.
    const std::optional<WorkoutSummaryView> run = detail(u"running"_s);
    ASSERT_TRUE(run);
    EXPECT_TRUE(run->head);
    // Returns a factory instead of a widget, since render() needs a new page for each of its four
    // rounds. The view is captured by value, so later changes to a caller's copy don't reach it.
    const auto page = [](WorkoutSummaryView view, bool framed) {
        return [view, framed]() -> QWidget* { return new DodiZavudiUI::WorkoutSummary(view, false, framed, true); };
    };
    render(u"run"_s, page(*run, false), false);
    render(u"run-framed"_s, page(*run, true), true);
    // A copy of the run gets part titles and an extras key where it has none, so the layout with
    // sections is drawn whatever the demo data holds. Values already present are kept.
    WorkoutSummaryView sections = *run;
    if (!sections.partTitles)
        sections.partTitles = DodiZavudiKit::WorkoutPartTitles{u"Context"_s, u"Course"_s, u"Parts"_s, u"Environment"_s};
    sections.extrasKey = sections.extrasKey.value_or(u"extras"_s);
    render(u"run-sections-pending"_s, page(sections, false), false);
    render(u"run-sections-answered"_s, page(sections, false), true);

    if (const std::optional<WorkoutSummaryView> strength = detail(u"strength"_s))
        render(u"strength"_s, page(*strength, false), true);
}

TEST_F(WorkoutRenderTest, ExplorePanel)
{
    // The panel is filled by hand, so this picture doesn't depend on the demo workouts.
    DodiZavudiKit::WorkoutExploreView view;
    view.meta = u"48 workouts in the last 90 days"_s;
    view.kpis = {{u"Workouts"_s, u"48"_s},
                 {u"Time"_s, u"41 h 20 min"_s},
                 {u"Distance"_s, u"412 km"_s},
                 {u"Energy"_s, u"28,400 kcal"_s},
                 {u"Longest"_s, u"2 h 14 min"_s}};
    view.foot = {u"Indoor sessions count without distance."_s};
    render(
        u"explore"_s, [view]() -> QWidget* { return new DodiZavudiUI::WorkoutExplore(view); }, true);
}

} // namespace
