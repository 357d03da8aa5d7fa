#include "DodiZavudiUI/Dashboard/Page/SectionCard.h"

#include "BramwickUI/Layout/PinnedScrollArea.h"
#include "DodiZavudiUI/Dashboard/Notices/EmptyPeriodCard.h"
#include "DodiZavudiUI/Dashboard/Page/DashboardChildViews.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardCard.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"
#include "DodiZavudiUI/Dashboard/Summary/SourcesCard.h"
#include "DodiZavudiUI/Dashboard/Summary/TrainingCard.h"

#include <QEvent>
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

SectionCard::SectionCard(DodiZavudiKit::DashboardStore& store, const DashboardSectionView& section,
                         ShowSettings showSettings, QWidget* parent)
    : QWidget(parent), m_store(store), m_showSettings(std::move(showSettings)), m_section(section)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, section.as<DodiZavudiKit::TrainingSection>() ? 14 : 0, 0, 0);
    if ((m_summary = summaryCard(section))) {
        outer->addWidget(m_summary);
        setAccessibleName(titleOf(section));
        return;
    }
    auto* inner = new QWidget;
    auto* layout = new QVBoxLayout(inner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    m_title = new CardTitle(QString(), 15);
    layout->addWidget(m_title);
    m_body = new QWidget;
    layout->addWidget(m_body);
    outer->addWidget(dashboardCard(inner, 16, 16.8, 14.4, std::nullopt, parent));
    setSection(section);
}

QWidget* SectionCard::summaryCard(const DashboardSectionView& section)
{
    if (const auto* training = section.as<DodiZavudiKit::TrainingSection>())
        return new TrainingCard(*training, this);
    if (const auto* sources = section.as<DodiZavudiKit::SourcesSection>())
        return new SourcesCard(m_store, *sources, this);
    if (const auto* empty = section.as<DodiZavudiKit::EmptyPeriodHint>())
        return new EmptyPeriodCard(*empty, m_showSettings, this);
    return nullptr;
}

void SectionCard::setSection(const DashboardSectionView& section)
{
    const bool same = section == m_section;
    m_section = section;
    setAccessibleName(titleOf(section));
    if (m_summary) {
        if (same)
            return;
        QWidget* fresh = summaryCard(section);
        layout()->replaceWidget(m_summary, fresh);
        delete m_summary;
        m_summary = fresh;
        return;
    }
    m_title->setText(titleOf(section));
    applyChartHeight();
}

QString SectionCard::title() const { return m_title ? m_title->text() : titleOf(m_section); }

void SectionCard::applyChartHeight()
{
    if (!m_body)
        return;
    const bool chart = m_section.as<DodiZavudiKit::ChartSection>() != nullptr;
    m_body->setFixedHeight(chart ? int(Environment::of(this).value(DashboardKeys::seriesChartHeight)) : 0);
}

bool SectionCard::event(QEvent* event)
{
    // The series chart height comes from the page once the card is placed on it.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) {
        QObject::disconnect(m_watch);
        m_watch = connect(&Environment::of(this), &Environment::valueChanged, this, [this](const QByteArray& name) {
            if (name == DashboardKeys::seriesChartHeight.name)
                applyChartHeight();
        });
        applyChartHeight();
    }
    return QWidget::event(event);
}

DashboardSectionCard::DashboardSectionCard(DodiZavudiKit::DashboardStore& store, const DashboardSectionView& section,
                                           ShowSettings showSettings, QWidget* parent)
    : SectionCard(store, section, std::move(showSettings), parent)
{
    attachScrollAnchor(this, section.id(), 12);
}

} // namespace DodiZavudiUI
