/*
 * Shows one dashboard section as a title above a body, inside the dashboard card. The constructor
 * builds the widgets empty and lets setSection() fill them, the same path a later answer takes.
 * The body has height only for a chart, and that height comes from the environment, which the card
 * looks up and watches again whenever it is reparented or shown.
 */
#include "DodiZavudiUI/Dashboard/Page/SectionCard.h"

#include "BramwickUI/Layout/PinnedScrollArea.h"
#include "DodiZavudiUI/Dashboard/Page/DashboardChildViews.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardCard.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"

#include <QEvent>
#include <QVBoxLayout>

namespace DodiZavudiUI {

using DodiZavudiKit::DashboardSectionView;

void attachScrollAnchor(QWidget* card, const QString& id, double gap)
{
    BramwickUI::PinnedScrollArea::markAnchor(card, StickyScrollTargets::anchorID(id), gap);
}

// Tries one kind after another; a section of none of these kinds gets an empty title.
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

SectionCard::SectionCard(DodiZavudiKit::DashboardStore&, const DashboardSectionView& section, ShowSettings,
                         QWidget* parent)
    : QWidget(parent), m_section(section)
{
    auto* inner = new QWidget;
    auto* layout = new QVBoxLayout(inner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    // The title's style is fixed here by the first section's kind. setSection() changes only the
    // text, so a later section of another kind would keep this look.
    const bool hint = section.as<DodiZavudiKit::EmptyPeriodHint>() != nullptr;
    m_title = hint ? new DashboardText(QString(), 13.76, QFont::Normal, &DashboardPalette::muted)
                   : new CardTitle(QString(), 15);
    layout->addWidget(m_title);
    m_body = new QWidget;
    layout->addWidget(m_body);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, section.as<DodiZavudiKit::TrainingSection>() ? 14 : 0, 0, 0);
    outer->addWidget(dashboardCard(inner, 16, 16.8, 14.4, std::nullopt, parent));
    // Comes last, since it writes to m_title and m_body.
    setSection(section);
}

void SectionCard::setSection(const DashboardSectionView& section)
{
    // Stored first, because applyChartHeight() reads the section's kind from m_section.
    m_section = section;
    m_title->setText(titleOf(section));
    setAccessibleName(titleOf(section));
    applyChartHeight();
}

QString SectionCard::title() const { return m_title->text(); }

void SectionCard::applyChartHeight()
{
    const bool chart = m_section.as<DodiZavudiKit::ChartSection>() != nullptr;
    // The cast cuts off the fraction: 252.8 gives 252.
    m_body->setFixedHeight(chart ? int(Environment::of(this).value(DashboardKeys::seriesChartHeight)) : 0);
}

bool SectionCard::event(QEvent* event)
{
    // The series chart height comes from the page once the card is placed on it.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) {
        // A new parent can mean another environment, so the old watch goes first; otherwise the
        // card would answer to both, and repeated shows would pile up connections.
        QObject::disconnect(m_watch);
        m_watch = connect(&Environment::of(this), &Environment::valueChanged, this, [this](const QByteArray& name) {
            if (name == DashboardKeys::seriesChartHeight.name)
                applyChartHeight();
        });
        // Changes made before this watch began sent no signal here, so the current value is read
        // once now.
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
