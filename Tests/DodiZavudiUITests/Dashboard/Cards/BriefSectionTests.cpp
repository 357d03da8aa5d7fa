// Day brief sections from the stand-in's recorded briefs.
#include "CardsTestSupport.h"

#include "DodiZavudiKit/Foundation/JSONValue.h"
#include "DodiZavudiUI/Components/MutedParagraph.h"
#include "DodiZavudiUI/Dashboard/Cards/BriefSection.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardControl.h"
#include "TestSupport/TestPaths.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace DodiZavudiUI;
using DodiZavudiKit::DayBriefView;

namespace {

// Decodes a recorded answer through the kit's own JSON parser, so the sections have the shape of
// real data. A file that does not open is reported by name.
DayBriefView brief(const QString& name)
{
    QFile file(TestSupport::fixturesDir() + QStringLiteral("/answers/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return DayBriefView::decode(DodiZavudiKit::JSONValue::parse(file.readAll()));
}

class BriefSectionTest : public UITest::DashboardFixture {};

} // namespace

TEST_F(BriefSectionTest, WorkoutRowsOpenTheirWorkout)
{
    const DayBriefView twoWorkouts = brief(QStringLiteral("DayBriefView.twoWorkouts.json"));
    // Refers into twoWorkouts, which therefore has to stay alive for the whole test.
    const DayBriefView::Section& workouts = twoWorkouts.sections.front();
    ASSERT_EQ(workouts.workouts.size(), 2);
    UITest::Host host;
    QStringList opened;
    // Declared after the host and so destroyed before it. In the other order the window would try
    // to delete a child that lives on the stack.
    BriefSection section(
        workouts, [&](const DodiZavudiKit::WorkoutSummaryView& w) { opened.append(w.start); }, &host.window);
    section.resize(400, 400);
    host.show();
    section.show();
    ASSERT_EQ(section.workoutRows().size(), 2);
    // The second row is clicked before the first is pressed by key, so the order in the list shows
    // that a row passes on its own workout.
    KitTest::click(section.workoutRows()[1]);
    auto* first = static_cast<DashboardControl*>(section.workoutRows()[0]);
    first->setFocus();
    KitTest::key(first, Qt::Key_Return);
    EXPECT_EQ(opened, QStringList({workouts.workouts[1].start, workouts.workouts[0].start}));

    // Without an action the rows still take focus and do nothing.
    BriefSection inert(workouts, nullptr, &host.window);
    // A child made after its window was shown stays hidden until it is shown itself.
    inert.show();
    KitTest::click(inert.workoutRows()[0]);
    EXPECT_EQ(opened.size(), 2);
}

TEST_F(BriefSectionTest, ActivityEmptyTextReplacesTheChart)
{
    DayBriefView::Section section;
    section.title = QStringLiteral("Activity");
    // The activity has to exist before its empty text can be set through it.
    section.activity = DodiZavudiKit::DayActivityView();
    section.activity->empty = QStringLiteral("Only daily totals are kept for days this old.");
    BriefSection shown(section, nullptr);
    const auto paragraphs = shown.findChildren<MutedParagraph*>();
    // Exactly one paragraph, which also guards front() below.
    ASSERT_EQ(paragraphs.size(), 1);
    EXPECT_EQ(paragraphs.front()->contentsMargins().top(), 7);
    EXPECT_EQ(paragraphs.front()->plainText(), *section.activity->empty);
}

TEST_F(BriefSectionTest, Renders)
{
    for (const QString& name :
         {QStringLiteral("DayBriefView.twoWorkouts.json"), QStringLiteral("DayBriefView.gaps.json")}) {
        const DayBriefView view = brief(name);
        // The middle part of the file name goes into the image name, as in brief-twoWorkouts
        // followed by the section's id. The lambda runs once for light and once for dark, so it
        // must build a new widget each time.
        for (const auto& section : view.sections)
            UITest::renderView(QStringLiteral("brief-%1-%2").arg(name.section(QLatin1Char('.'), 1, 1), section.id), 420,
                                              [&] { return new BriefSection(section, nullptr); });
    }
}
