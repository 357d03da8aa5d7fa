/*
 * Turns one section of a day brief into a finished column of child widgets. The constructor reads
 * the section once, top to bottom: title, fact tiles or else the empty text, tips, activity, night
 * curves and workout rows. Nothing updates the column later, so changed data needs a new
 * BriefSection. The fonts and sizes used to measure a workout row are the ones used to paint it,
 * and a click on a row hands a copy of its workout to the callback given at construction.
 */
#include "DodiZavudiUI/Dashboard/Cards/BriefSection.h"

#include "BramwickUI/Layout/WholePoints.h"
#include "BramwickUI/Painting.h"
#include "BramwickUICore/Text/CSSFont.h"
#include "DodiZavudiUI/Components/MutedParagraph.h"
#include "DodiZavudiUI/Dashboard/Cards/ActivityHours.h"
#include "DodiZavudiUI/Dashboard/Charts/NightCurves.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardControl.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"
#include "DodiZavudiUI/Dashboard/Style/FlowLayout.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace DodiZavudiUI {

using BramwickUI::Shape;
using DodiZavudiKit::DayBriefView;
using DodiZavudiKit::WorkoutSummaryView;

namespace {

using Style = BriefSectionStyle;

// Shared by visualSize() and paintControl(). If one of them used another font, the measured height
// would no longer fit the drawn text.
QFont titleFont() { return BramwickUICore::systemFont(Style::rowTitleSize, QFont::DemiBold); }
QFont lineFont() { return BramwickUICore::systemFont(Style::rowLineSize, QFont::Normal); }

class FactTile : public QWidget {
public:
    explicit FactTile(const DayBriefView::Fact& fact)
    {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(BramwickUI::wholePoints(Style::factPadding));
        column->setSpacing(BramwickUI::wholePoints(Style::lineGap));
        auto* label = new DashboardText(fact.label, Style::factLabelSize, QFont::Normal, &DashboardPalette::muted);
        auto* value = new DashboardText(fact.value, Style::factValueSize, QFont::DemiBold, &DashboardPalette::text);
        for (DashboardText* text : {label, value}) {
            text->setSelectable(true);
            column->addWidget(text);
        }
        // Joins the two texts so the tile reads as one item: a label "Steps" with the value "8200"
        // becomes "Steps: 8200".
        setAccessibleName(fact.label + QStringLiteral(": ") + fact.value);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        BramwickUI::Painting::fill(painter, Shape::rounded(Style::factRadius), rect(), paletteOf(this).card);
    }
};

// A workout: title over its line (two lines at most), then a chevron; it opens the workout.
class WorkoutRow : public DashboardControl {
public:
    WorkoutRow(WorkoutSummaryView workout, std::function<void()> open) : m_workout(std::move(workout))
    {
        setAction(std::move(open));
        setPointingHand(true);
        setFocusRing(DashboardFocusRing{
            Shape::rounded(Style::rowRingRadius), DashboardFocusRingStyle::cursor, [this] { trigger(); }, {}});
        // Reads m_workout, not the parameter: the parameter was moved from in the initializer list
        // and its strings can no longer be relied on.
        setAccessibleName(m_workout.title + QStringLiteral(", ") + m_workout.line);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    QSizeF visualSize() const override
    {
        const QFontMetricsF title(titleFont());
        const QFontMetricsF line(lineFont());
        return QSizeF(title.horizontalAdvance(m_workout.title) + Style::rowTrailing,
                      std::max(Style::rowMinHeight, title.height() + Style::lineGap + 2 * line.height()));
    }

    void paintControl(QPainter& painter, const QRectF& rect) override
    {
        const DashboardPalette palette = paletteOf(this);
        // The text stops 20 short of the right edge and the chevron takes the last 14, which
        // leaves a gap of 6 between them.
        const QRectF text = rect.adjusted(0, 0, -Style::chevronRoom, 0);
        const QFontMetricsF title(titleFont());
        const QFontMetricsF line(lineFont());
        const QRectF lineRect(text.left(), 0, text.width(), 2 * line.height());
        // Eliding to twice the width approximates two full lines: at a width of 200 the text is
        // cut at 400. Wrapping at words can waste room at the end of the first line, so the result
        // may still need a third line; the std::min below keeps that out of the height.
        const QString shown = line.elidedText(m_workout.line, Qt::ElideRight, text.width() * 2);
        const QRectF needed = line.boundingRect(lineRect, Qt::TextWordWrap, shown);
        const double height = title.height() + Style::lineGap + std::min(needed.height(), 2 * line.height());
        // Centres the block by the lines really needed. In a row 44 high, a title of 16 with one
        // line of 13 makes a block of 31, so the text starts 6.5 from the top.
        const double top = rect.top() + (rect.height() - height) / 2;
        painter.setFont(titleFont());
        painter.setPen(palette.text);
        painter.drawText(QRectF(text.left(), top, text.width(), title.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         title.elidedText(m_workout.title, Qt::ElideRight, text.width()));
        painter.setFont(lineFont());
        painter.setPen(palette.muted);
        // The rectangle has room for two lines even if one is used. Top alignment keeps a single
        // line directly under the title.
        painter.drawText(QRectF(text.left(), top + title.height() + Style::lineGap, text.width(), 2 * line.height()),
                         Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, shown);
        painter.setFont(BramwickUICore::systemFont(Style::chevronSize, QFont::DemiBold));
        painter.setPen(withOpacity(palette.muted, Style::chevronOpacity));
        painter.drawText(QRectF(rect.right() - Style::chevronWidth, rect.top(), Style::chevronWidth, rect.height()),
                         Qt::AlignCenter, QStringLiteral("›"));
    }

private:
    WorkoutSummaryView m_workout;
};

// A part of the section with the gap below it.
QWidget* spaced(QWidget* widget)
{
    // The gap is a margin of the part itself because the column's own spacing is 0. It replaces
    // margins the widget had before.
    widget->setContentsMargins(0, 0, 0, BramwickUI::wholePoints(Style::partGap));
    return widget;
}

} // namespace

BriefSection::BriefSection(const DayBriefView::Section& section, OpenWorkout openWorkout, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(BramwickUI::wholePoints(Style::padding));
    column->setSpacing(0);

    auto* title = new DashboardText(section.title, Style::textSize, QFont::Bold, &DashboardPalette::text);
    title->setSelectable(true);
    column->addWidget(spaced(title));

    // Facts win over the empty text. With neither, the title is followed directly by the tips or
    // whatever comes next.
    if (!section.facts.isEmpty()) {
        auto* grid = new QWidget;
        auto* tiles = new EqualColumnsGrid(Style::factMinWidth, Style::factSpacing, std::nullopt, grid);
        for (const auto& fact : section.facts)
            tiles->addWidget(new FactTile(fact));
        column->addWidget(spaced(grid));
    } else if (section.empty) {
        auto* empty = new DashboardText(*section.empty, Style::textSize, QFont::Normal, &DashboardPalette::muted);
        empty->setSelectable(true);
        column->addWidget(spaced(empty));
    }

    if (!section.tips.isEmpty()) {
        auto* tips = new QWidget;
        auto* lines = new QVBoxLayout(tips);
        lines->setContentsMargins(0, 0, 0, BramwickUI::wholePoints(Style::partGap));
        lines->setSpacing(BramwickUI::wholePoints(Style::lineGap));
        for (const QString& tip : section.tips) {
            auto* row = new QHBoxLayout;
            row->setSpacing(0);
            auto* bullet =
                new DashboardText(QStringLiteral("•"), Style::textSize, QFont::Normal, &DashboardPalette::text);
            // A fixed bullet width puts the tip in its own column, so its wrapped lines stay
            // indented under the first one.
            bullet->setFixedWidth(BramwickUI::wholePoints(Style::bulletWidth));
            bullet->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            row->addWidget(bullet, 0, Qt::AlignTop);
            auto* text =
                new SpacedText(tip, Style::textSize, QFont::Normal, &DashboardPalette::text, Style::tipLineSpacing);
            text->setSelectable(true);
            row->addWidget(text, 1, Qt::AlignTop);
            lines->addLayout(row);
        }
        column->addWidget(tips);
    }

    if (section.activity) {
        // The activity's own empty text takes the place of its chart, and brings its top gap with
        // it.
        if (section.activity->empty)
            column->addWidget(new MutedParagraph(*section.activity->empty, Style::activityEmptyTop));
        else {
            column->addSpacing(BramwickUI::wholePoints(Style::partGap));
            column->addWidget(new ActivityHours(*section.activity));
        }
    }
    if (section.night)
        column->addWidget(new NightCurves(*section.night));

    // The keys are matched to the workouts by index. value(i) yields an empty name instead of
    // failing should the list be shorter.
    const QList<QString> keys = WorkoutSummaryView::keys(section.workouts);
    for (qsizetype i = 0; i < section.workouts.size(); ++i) {
        // The click handler captures this copy. The section is a reference that may be gone by the
        // time the row is clicked.
        const WorkoutSummaryView workout = section.workouts[i];
        auto* row = new WorkoutRow(workout, [openWorkout, workout] {
            if (openWorkout)
                openWorkout(workout);
        });
        row->setObjectName(keys.value(i));
        column->addWidget(row);
        // Kept in the order of the workouts. The list does not own the rows; they are children of
        // this widget through its layout.
        m_rows.append(row);
    }
}

void BriefSection::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    BramwickUI::Painting::fill(painter, Shape::rounded(Style::radius), rect(), paletteOf(this).card2);
}

} // namespace DodiZavudiUI
