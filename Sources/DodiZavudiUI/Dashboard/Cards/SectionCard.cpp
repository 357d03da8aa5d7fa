/*
 * Turns one dashboard section into the card that shows it and keeps that card current. The
 * constructor chooses by the section's kind and fills one of m_chart, m_table, m_summary or, for a
 * kind without its own card, m_title. setSection later branches on which of these is set, not on
 * the new section's kind, so an update should bring the same kind. The grid's form of the card
 * adds a scroll anchor on top.
 */
#include "DodiZavudiUI/Dashboard/Cards/SectionCard.h"

#include "BramwickUI/Layout/PinnedScrollArea.h"
#include "BramwickUI/Layout/WholePoints.h"
#include "DodiZavudiKit/Layout/StickyScrollTarget.h"
#include "DodiZavudiUI/Dashboard/Cards/ChartCard.h"
#include "DodiZavudiUI/Dashboard/Cards/DayTableCard.h"
#include "DodiZavudiUI/Dashboard/Notices/EmptyPeriodCard.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardCard.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"
#include "DodiZavudiUI/Dashboard/Summary/SourcesCard.h"
#include "DodiZavudiUI/Dashboard/Summary/TrainingCard.h"

#include <QVBoxLayout>

namespace DodiZavudiUI {

using DodiZavudiKit::DashboardSectionView;

void attachScrollAnchor(QWidget* card, const QString& id, double gap)
{
    BramwickUI::PinnedScrollArea::markAnchor(card, DodiZavudiKit::StickyScrollTarget::anchorID(id), gap);
}

// Tries the known kinds in turn. An empty-period hint gives its text as the title, and a kind not
// listed gives an empty string.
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
    using Style = SectionCardStyle;
    const bool training = section.as<DodiZavudiKit::TrainingSection>() != nullptr;
    outer->setContentsMargins(0, training ? BramwickUI::wholePoints(Style::trainingTop) : 0, 0, 0);
    if (const auto* chart = section.as<DodiZavudiKit::ChartSection>()) {
        m_chart = new ChartCard(store, *chart);
        outer->addWidget(m_chart);
        // m_section already holds this section, so the call mainly sets the accessible name; the
        // chart card also receives its section again.
        setSection(section);
        return;
    }
    if (const auto* table = section.as<DodiZavudiKit::DayTableSection>()) {
        m_table = new DayTableCard(store, *table);
        outer->addWidget(m_table);
        setSection(section);
        return;
    }
    // Null here means that no kind matched, and the code goes on to the plain card. The builder
    // reads m_store and m_showSettings, which the initialiser list has already set.
    if ((m_summary = summaryCard(section))) {
        outer->addWidget(m_summary);
        setSection(section);
        return;
    }
    auto* inner = new QWidget;
    auto* layout = new QVBoxLayout(inner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(BramwickUI::wholePoints(Style::spacing));
    // Created empty; the setSection call at the end fills in the text.
    m_title = new CardTitle(QString(), Style::titleSize);
    layout->addWidget(m_title);
    outer->addWidget(dashboardCard(inner, Style::cardTop, Style::cardSide, Style::cardBottom, std::nullopt, parent));
    setSection(section);
}

// Used both for the first build and for replacing a changed card. Null for chart and day table
// sections and for kinds it does not know.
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
    // Compared before m_section is overwritten, or each section would look unchanged.
    const bool same = section == m_section;
    m_section = section;
    // The cast gives null when there is no summary card as well as when it is another kind, so one
    // test covers both.
    auto* trainingCard = qobject_cast<TrainingCard*>(m_summary);
    const auto* training = section.as<DodiZavudiKit::TrainingSection>();
    if (trainingCard && training) {
        // The training card takes a new section in place: a new period lays out only the texts.
        if (!same)
            trainingCard->setTraining(*training);
    } else if (m_summary) {
        // These cards hold no state of their own: a changed section builds a fresh one.
        if (!same) {
            // The fresh card takes the old one's place in the layout before the old one is
            // deleted, so the position is kept. The section must be of a kind summaryCard builds,
            // as there is no null check here.
            QWidget* fresh = summaryCard(section);
            layout()->replaceWidget(m_summary, fresh);
            delete m_summary;
            m_summary = fresh;
        }
    } else if (m_chart) {
        // Chart and table cards are handed their section even when it is equal to the last one;
        // the comparison above only spares the summary cards.
        if (const auto* chart = section.as<DodiZavudiKit::ChartSection>())
            m_chart->setSection(*chart);
    } else if (m_table) {
        if (const auto* table = section.as<DodiZavudiKit::DayTableSection>())
            m_table->setTable(*table);
    } else {
        m_title->setText(titleOf(section));
    }
    // Set in every case, so the spoken name follows the section whichever card shows it.
    setAccessibleName(titleOf(section));
}

QString SectionCard::title() const { return titleOf(m_section); }

DashboardSectionCard::DashboardSectionCard(DodiZavudiKit::DashboardStore& store, const DashboardSectionView& section,
                                           ShowSettings showSettings, QWidget* parent)
    : SectionCard(store, section, std::move(showSettings), parent)
{
    // The anchor is made once from the id at construction. setSection does not renew it, so later
    // sections must keep that id.
    attachScrollAnchor(this, section.id(), SectionCardStyle::scrollGap);
}

} // namespace DodiZavudiUI
