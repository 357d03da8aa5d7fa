/*
 * Tests the rules that spread the sections of a dashboard answer over pages: which page owns a
 * section, what a page shows and in which order, and which page is used when a stored or requested
 * one is not available. Helpers turn short id lists into section views and back, so the tables can
 * be written as plain strings. The overview is the common fallback and shows the answer
 * unfiltered, while the other pages pick out their own sections.
 */
#include "DodiZavudiKit/Models/Chart/DashboardPageID.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using P = DashboardPageID;
using S = DashboardSectionID;

namespace {

// A section of the answer by its id; the sources' title tells two sections of one kind apart.
DashboardSectionView section(const QString& id, const QString& title = QString())
{
    // Chart ids are tried first, then the special ids. Whatever matches nothing becomes a sources
    // section, so a misspelt id in a table does not fail here.
    if (const std::optional<ChartSectionID> chart = fromRaw<ChartSectionID>(id))
        return DashboardSectionView(ChartSection{*chart, title, false, {}});
    if (id == u"training")
        return DashboardSectionView(TrainingSection{title, {}, {}});
    if (id == DashboardSectionView::emptyChartsID)
        return DashboardSectionView(EmptyPeriodHint{title, std::nullopt});
    if (id == u"dayTable")
        return DashboardSectionView(DayTableSection{title, {}, {}, {}, std::nullopt});
    return DashboardSectionView(SourcesSection{title, {}, {}, {}});
}

QList<DashboardSectionView> sections(const QStringList& ids)
{
    QList<DashboardSectionView> made;
    for (const QString& id : ids)
        made.append(section(id));
    return made;
}

// Ids alone cannot tell two sections of one kind apart, so the test with two day tables compares
// whole sections instead.
QStringList ids(const QList<DashboardSectionView>& sections)
{
    QStringList made;
    for (const DashboardSectionView& section : sections)
        made.append(section.id());
    return made;
}

// The old value trainingStatus still leads to workout. Matching is exact, so Sleep with a capital
// falls back, and so does dayTable, which names a section and not a page.
TEST(DashboardPagesTest, AStoredPageFallsBackToTheOverview)
{
    const std::pair<QString, P> cases[] = {
        {"trainingStatus", P::workout}, {"workout", P::workout}, {"sleep", P::sleep},    {"vitals", P::vitals},
        {"overview", P::overview},      {"", P::overview},       {"Sleep", P::overview}, {"dayTable", P::overview},
    };
    for (const auto& [stored, page] : cases)
        EXPECT_EQ(DashboardPages::fromStored(stored), page) << stored.toStdString();
}

TEST(DashboardPagesTest, OnlyTheOverviewGroupShowsKPIs)
{
    for (const P page : allCases<P>()) {
        SCOPED_TRACE(rawValue(page).toStdString());
        const bool overview = page == P::overview;
        EXPECT_EQ(DashboardPages::isOverviewGroup(page), overview);
        EXPECT_EQ(DashboardPages::showsKPIs(page), overview);
        EXPECT_EQ(DashboardPages::isAreaPage(page), !overview);
    }
}

TEST(DashboardPagesTest, EverySectionBelongsToExactlyOnePage)
{
    const std::pair<S, P> owners[] = {
        {S::training, P::workout},  {S::sleep, P::sleep},        {S::body, P::body},
        {S::activity, P::activity}, {S::nutrition, P::activity}, {S::workoutChart, P::workout},
        {S::vitals, P::vitals},     {S::dayTable, P::overview},  {S::sources, P::overview},
    };
    // Fails as soon as a section id is added without a row here, so no section can go without an
    // owner unnoticed.
    ASSERT_EQ(std::size(owners), size_t(allCases<S>().size()));
    for (const auto& [id, page] : owners) {
        SCOPED_TRACE(rawValue(id).toStdString());
        EXPECT_EQ(DashboardPages::page(id), page);
        EXPECT_EQ(DashboardPages::pageForScrollTarget(rawValue(id)), page);
        // Counting over all pages catches a section listed on two pages as well as one listed on
        // none; comparing the owner alone would miss a second listing.
        qsizetype owning = 0;
        for (const P candidate : allCases<P>())
            owning += DashboardPages::sectionIDs(candidate).contains(id);
        EXPECT_EQ(owning, 1);
    }
}

TEST(DashboardPagesTest, AScrollTargetThatNamesNoSectionHasNoPage)
{
    for (const char* target : {"emptyCharts", "dayBrief", "Sleep", ""})
        EXPECT_EQ(DashboardPages::pageForScrollTarget(QString::fromLatin1(target)), std::nullopt) << target;
}

// The sleep page drops training and body, keeps sleep and emptyCharts in the order of the answer,
// and puts the day table last. The overview, or no page at all, returns the answer as it came, so
// there the day table stays ahead of body.
TEST(DashboardPagesTest, AnAreaPageShowsItsOwnSectionsAndThePlaceholderWithTheDayTableLast)
{
    const QStringList answer{"training", "sleep", "emptyCharts", "dayTable", "body"};
    struct Case {
        const char* name;
        QStringList sections;
        std::optional<P> page;
        QStringList shown;
    };
    const Case cases[] = {
        {"sleep page", answer, P::sleep, {"sleep", "emptyCharts", "dayTable"}},
        {"overview keeps everything in order", answer, P::overview, answer},
        {"no page keeps everything", answer, std::nullopt, answer},
        {"the day table moves to the end",
         {"dayTable", "workoutChart", "sources", "training"},
         P::workout,
         {"workoutChart", "training", "dayTable"}},
        {"without a day table nothing is appended",
         {"nutrition", "sleep", "activity"},
         P::activity,
         {"nutrition", "activity"}},
        {"nothing of its own", {"sources", "sleep"}, P::vitals, {}},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        EXPECT_EQ(ids(DashboardPages::sections(sections(item.sections), item.page)), item.shown);
    }
}

// The titles make the two tables unequal, so the last check proves that the first one was kept. It
// also moves behind vitals, although it came before it.
TEST(DashboardPagesTest, OnlyTheFirstDayTableIsAppended)
{
    const QList<DashboardSectionView> answer{section("dayTable", "first"), section("vitals"),
                                             section("dayTable", "second")};
    const QList<DashboardSectionView> shown = DashboardPages::sections(answer, P::vitals);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], answer[1]);
    EXPECT_EQ(shown[1], answer[0]);
}

// The day table does not count as a section of the page, although the page shows it. An answer
// with only dayTable and sources therefore leaves vitals lacking, while the placeholder is enough
// to fill it.
TEST(DashboardPagesTest, AnAreaPageLacksItsOwnSectionOnlyWithoutOwnSectionsOrPlaceholder)
{
    struct Case {
        const char* name;
        QStringList sections;
        std::optional<P> page;
        bool lacks;
    };
    const Case cases[] = {
        {"day table and sources only", {"dayTable", "sources"}, P::vitals, true},
        {"an empty answer", {}, P::vitals, true},
        {"the placeholder counts", {"dayTable", "sources", "emptyCharts"}, P::vitals, false},
        {"an own section", {"dayTable", "vitals"}, P::vitals, false},
        {"another page's section only", {"sleep", "dayTable"}, P::vitals, true},
        {"the overview never lacks", {"sleep"}, P::overview, false},
        {"no page never lacks", {"sleep"}, std::nullopt, false},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        EXPECT_EQ(DashboardPages::lacksOwnSection(sections(item.sections), item.page), item.lacks);
    }
}

TEST(DashboardPagesTest, EveryPageIsOfferedAndAnUnofferedPageResolvesToTheOverview)
{
    const QList<P> all{P::overview, P::sleep, P::body, P::activity, P::vitals, P::workout};
    // The list of pages does not depend on the sections: an empty answer and one with only sleep
    // both offer all six.
    EXPECT_EQ(DashboardPages::visiblePages({}), all);
    EXPECT_EQ(DashboardPages::visiblePages(sections({"sleep"})), all);
    EXPECT_EQ(DashboardPages::resolvedPage(P::vitals, {P::overview, P::sleep}), P::overview);
    EXPECT_EQ(DashboardPages::resolvedPage(P::vitals, {P::sleep, P::vitals}), P::vitals);
    // The overview is returned even when the offered list is empty, so a caller gets a page in any
    // case.
    EXPECT_EQ(DashboardPages::resolvedPage(P::sleep, {}), P::overview);
}

} // namespace
