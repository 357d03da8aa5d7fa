#include "DodiZavudiUI/Dashboard/Cards/DayBriefWidget.h"

#include "BramwickUI/Layout/WholePoints.h"
#include "BramwickUI/StartTask.h"
#include "BramwickUI/TreeTabOrder.h"
#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiUI/Components/SpacedText.h"
#include "DodiZavudiUI/Dashboard/Cards/ActivityHours.h"
#include "DodiZavudiUI/Dashboard/Charts/NightCurves.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardCard.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"
#include "DodiZavudiUI/Dashboard/Style/StatusViews.h"

#include <QFontMetricsF>
#include <QVBoxLayout>

#include <cmath>

namespace DodiZavudiUI {

using DodiZavudiKit::DashboardStore;
using DodiZavudiKit::DayBriefView;

namespace {

using Style = DayBriefWidgetStyle;

QCoro::Task<> loadIn(QPointer<DashboardStore> store, QString day)
{
    if (store)
        co_await store->loadWidgetBrief(std::move(day));
}

DashboardText* title(const QString& text)
{
    return new DashboardText(text, Style::titleSize, QFont::DemiBold, &DashboardPalette::text);
}

// A workout's line in two lines at most.
DashboardText* workoutLine(const QString& text)
{
    auto* line = new DashboardText(text, Style::workoutLineSize, QFont::Normal, &DashboardPalette::muted);
    line->setWordWrap(true);
    line->setMaximumHeight(int(std::ceil(2 * QFontMetricsF(line->font()).lineSpacing())));
    return line;
}

// The parts of a brief the tile draws. The rest (facts, tips) may change with the period while these
// stay, and then the tile keeps what it built and drew.
DayBriefView drawnParts(const DayBriefView& brief)
{
    DayBriefView drawn;
    drawn.day = brief.day;
    drawn.title = brief.title;
    drawn.summary = brief.summary;
    for (const DayBriefView::Section& section : brief.sections) {
        DayBriefView::Section kept;
        kept.night = section.night;
        kept.activity = section.activity;
        kept.workouts = section.workouts;
        drawn.sections.append(std::move(kept));
    }
    return drawn;
}

} // namespace

DayBriefWidget::DayBriefWidget(DashboardStore& store, QString day, QString title, QWidget* parent)
    : QWidget(parent), m_store(&store), m_day(std::move(day)), m_title(std::move(title))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (auto signal : {&DashboardStore::widgetBriefChanged, &DashboardStore::widgetBriefErrorChanged})
        connect(&store, signal, this, &DayBriefWidget::rebuild);
    for (auto signal : {&DashboardStore::daysChanged, &DashboardStore::viewEpochChanged})
        connect(&store, signal, this, &DayBriefWidget::reloadIfChanged);
    connect(&store, &DashboardStore::loadingChanged, this, [this] {
        if (m_rebuildPending)
            rebuild();
    });
    rebuild();
}

QString DayBriefWidget::loadIdentity() const
{
    if (!m_store)
        return {};
    return m_day + u'|' + QString::number(m_store->days()) + u'|' + QString::number(m_store->viewEpoch());
}

void DayBriefWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    reloadIfChanged();
}

// The store drops the answers of a superseded load, so a new identity only starts the next one.
void DayBriefWidget::reloadIfChanged()
{
    if (!m_store || !isVisible() || loadIdentity() == m_loaded)
        return;
    m_loaded = loadIdentity();
    BramwickUI::startTask(loadIn(m_store, m_day));
}

void DayBriefWidget::rebuild()
{
    // While the dashboard loads, its page is dimmed and drawn again whole for any change inside it: a
    // brief that comes before the answer is shown with the answer, in the same layout and paint.
    m_rebuildPending = m_card && m_store && m_store->loading();
    if (m_rebuildPending)
        return;
    const Shown shown = m_store ? shownNow() : Shown();
    if (m_card && m_store && shown == m_shown)
        return;
    m_shown = shown;
    if (m_card) {
        m_card->hide();
        m_card->deleteLater();
        m_card = nullptr;
    }
    if (!m_store)
        return;
    QWidget* content = nullptr;
    if (shown.brief) {
        content = briefContent(*shown.brief);
    } else {
        content = new QWidget;
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(BramwickUI::wholePoints(Style::spacing));
        column->addWidget(title(m_title));
        if (const std::optional<QString>& error = shown.error) {
            auto* text = new DashboardText(*error, Style::errorSize, QFont::Normal, &DashboardPalette::danger);
            text->setWordWrap(true);
            column->addWidget(text);
        } else {
            column->addWidget(new BusySpinner, 0, Qt::AlignLeft);
        }
    }
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* top = new QWidget;
    auto* aligned = new QVBoxLayout(top);
    aligned->setContentsMargins(0, 0, 0, 0);
    aligned->addWidget(content);
    aligned->addStretch(1);
    m_card = dashboardCard(top, Style::cardTop, Style::cardSide, Style::cardBottom, std::nullopt, this);
    layout()->addWidget(m_card);
    // The brief comes after the page is built, and would otherwise come last in the tab order.
    BramwickUI::followTreeInTabOrder(m_card);
}

DayBriefWidget::Shown DayBriefWidget::shownNow() const
{
    const std::optional<DayBriefView>& brief = m_store->widgetBrief();
    if (brief && brief->day == m_day)
        return {drawnParts(*brief), std::nullopt};
    return {std::nullopt, m_store->widgetBriefError()};
}

QWidget* DayBriefWidget::briefContent(const DayBriefView& brief)
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(BramwickUI::wholePoints(Style::spacing));
    DashboardText* heading = title(brief.title);
    heading->setSelectable(true);
    column->addWidget(heading);
    auto* summary = new SpacedText(brief.summary, Style::summarySize, QFont::Normal, &DashboardPalette::text,
                                   Style::summaryLineSpacing);
    summary->setSelectable(true);
    column->addWidget(summary);
    // Night before activity, the reverse of the full card.
    for (const DayBriefView::Section& section : brief.sections) {
        if (section.night)
            column->addWidget(new NightCurves(*section.night));
        if (section.activity && !section.activity->empty)
            column->addWidget(new ActivityHours(*section.activity));
        for (const auto& workout : section.workouts)
            column->addWidget(workoutLine(workout.line));
    }
    return content;
}

} // namespace DodiZavudiUI
