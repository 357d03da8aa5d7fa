#include "DodiZavudiUI/Dashboard/Page/SectionCard.h"

#include "BramwickUI/Layout/PinnedScrollArea.h"
#include "DodiZavudiUI/Dashboard/Cards/ChartCard.h"
#include "DodiZavudiUI/Dashboard/Cards/DayTableCard.h"
#include "DodiZavudiUI/Dashboard/Page/DashboardChildViews.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardCard.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"

#include <QVBoxLayout>

namespace DodiZavudiUI {

using DodiZavudiKit::DashboardSectionView;

void attachScrollAnchor(QWidget* card, const QString& id, double gap)
{
    BramwickUI::PinnedScrollArea::markAnchor(card, StickyScrollTargets::anchorID(id), gap);
}

QString SectionCard::titleOf(const DashboardSectionView& section)
{
    if (const auto* training = section.as<DodiZavudiKit::TrainingSection>())
        return training->title;
    if (const auto* chart = section.as<DodiZavudiKit::ChartSection>())
        return chart->title;
    if (const auto* empty = section.as<DodiZavudiKit::EmptyPeriodHint>())
        return empty->text;
    if (const auto* table = section.as<DodiZavudiKit::DayTableSection>())
        return table->title;
    if (const auto* sources = section.as<DodiZavudiKit::SourcesSection>())
        return sources->title;
    return {};
}

SectionCard::SectionCard(DodiZavudiKit::DashboardStore& store, const DashboardSectionView& section, ShowSettings,
                         QWidget* parent)
    : QWidget(parent), m_section(section)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, section.as<DodiZavudiKit::TrainingSection>() ? 14 : 0, 0, 0);
    if (const auto* chart = section.as<DodiZavudiKit::ChartSection>()) {
        m_chart = new ChartCard(store, *chart);
        outer->addWidget(m_chart);
        setSection(section);
        return;
    }
    if (const auto* table = section.as<DodiZavudiKit::DayTableSection>()) {
        m_table = new DayTableCard(store, *table);
        outer->addWidget(m_table);
        setSection(section);
        return;
    }
    auto* inner = new QWidget;
    auto* layout = new QVBoxLayout(inner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    const bool hint = section.as<DodiZavudiKit::EmptyPeriodHint>() != nullptr;
    m_title = hint ? new DashboardText(QString(), 13.76, QFont::Normal, &DashboardPalette::muted)
                   : new CardTitle(QString(), 15);
    layout->addWidget(m_title);
    outer->addWidget(dashboardCard(inner, 16, 16.8, 14.4, std::nullopt, parent));
    setSection(section);
}

void SectionCard::setSection(const DashboardSectionView& section)
{
    m_section = section;
    if (m_chart) {
        if (const auto* chart = section.as<DodiZavudiKit::ChartSection>())
            m_chart->setSection(*chart);
    } else if (m_table) {
        if (const auto* table = section.as<DodiZavudiKit::DayTableSection>())
            m_table->setTable(*table);
    } else {
        m_title->setText(titleOf(section));
    }
    setAccessibleName(titleOf(section));
}

QString SectionCard::title() const { return titleOf(m_section); }

DashboardSectionCard::DashboardSectionCard(DodiZavudiKit::DashboardStore& store, const DashboardSectionView& section,
                                           ShowSettings showSettings, QWidget* parent)
    : SectionCard(store, section, std::move(showSettings), parent)
{
    attachScrollAnchor(this, section.id(), 12);
}

} // namespace DodiZavudiUI
