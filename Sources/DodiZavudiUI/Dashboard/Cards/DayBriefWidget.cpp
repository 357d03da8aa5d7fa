#include "DodiZavudiUI/Dashboard/Cards/DayBriefWidget.h"

#include "BramwickUI/StartTask.h"
#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiUI/Dashboard/Charts/NightCurves.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardCard.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"
#include "DodiZavudiUI/Dashboard/Style/StatusViews.h"
#include "DodiZavudiUI/Dashboard/Summary/SummaryText.h"

#include <QVBoxLayout>

namespace DodiZavudiUI {

using DodiZavudiKit::DashboardStore;

DayBriefWidget::DayBriefWidget(DashboardStore& store, QString day, QString title, QWidget* parent)
    : QWidget(parent), m_store(store), m_day(std::move(day)), m_title(std::move(title))
{
    auto* content = new QWidget;
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(10);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(dashboardCard(content, 16, 16.8, 14.4, std::nullopt, parent));
    for (auto signal : {&DashboardStore::daysChanged, &DashboardStore::viewEpochChanged})
        connect(&store, signal, this, [this] { reloadIfNeeded(); });
    for (auto signal : {&DashboardStore::widgetBriefChanged, &DashboardStore::widgetBriefErrorChanged})
        connect(&store, signal, this, [this] { refresh(); });
    refresh();
}

QString DayBriefWidget::loadKey() const
{
    return m_day + u'|' + QString::number(m_store.days()) + u'|' + QString::number(m_store.viewEpoch());
}

void DayBriefWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    reloadIfNeeded();
}

void DayBriefWidget::reloadIfNeeded()
{
    if (!isVisible() || loadKey() == m_loaded)
        return;
    m_loaded = loadKey();
    BramwickUI::startTask(m_store.loadWidgetBrief(m_day));
}

void DayBriefWidget::refresh()
{
    while (QLayoutItem* item = m_column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const auto& brief = m_store.widgetBrief();
    if (brief && brief->day == m_day) {
        m_state = QStringLiteral("brief");
        m_column->addWidget(selectableText(brief->title, 15, QFont::DemiBold, &DashboardPalette::text));
        DashboardText* summary = selectableText(brief->summary, 13, QFont::Normal, &DashboardPalette::text);
        m_column->addWidget(summary);
        for (const auto& section : brief->sections) {
            if (section.night)
                m_column->addWidget(new NightCurves(*section.night));
            for (const auto& workout : section.workouts) {
                auto* line = new DashboardText(workout.line, 12.5, QFont::Normal, &DashboardPalette::muted);
                line->setWordWrap(true);
                line->setMaximumHeight(line->fontMetrics().lineSpacing() * 2);
                m_column->addWidget(line);
            }
        }
        return;
    }
    m_column->addWidget(new DashboardText(m_title, 15, QFont::DemiBold, &DashboardPalette::text));
    if (const auto& error = m_store.widgetBriefError()) {
        m_state = QStringLiteral("error");
        auto* text = new DashboardText(*error, 12.8, QFont::Normal, &DashboardPalette::danger);
        text->setWordWrap(true);
        m_column->addWidget(text);
        return;
    }
    m_state = QStringLiteral("loading");
    m_column->addWidget(new BusySpinner, 0, Qt::AlignLeft);
}

} // namespace DodiZavudiUI
