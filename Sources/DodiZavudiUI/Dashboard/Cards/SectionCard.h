#pragma once

#include "DodiZavudiKit/Models/Chart/DashboardSectionView.h"
#include "DodiZavudiUI/Components/DashboardHeaderControls.h"

#include <QWidget>

class QVBoxLayout;

namespace DodiZavudiKit {
class DashboardStore;
}

namespace DodiZavudiUI {

class CardTitle;
class ChartCard;
class DayTableCard;
class DashboardText;

struct SectionCardStyle {
    // The training card's room above it.
    static constexpr qreal trainingTop = 14;
    // A section without a card of its own: its title on a plain card.
    static constexpr qreal titleSize = 15;
    static constexpr qreal spacing = 10;
    static constexpr double cardTop = 16;
    static constexpr double cardSide = 16.8;
    static constexpr double cardBottom = 14.4;
    // A card scrolled to stops this far below the sticky header.
    static constexpr qreal scrollGap = 12;
};

// Gives a card its scroll target: the page scrolls it to gap points below the sticky header.
void attachScrollAnchor(QWidget* card, const QString& id, double gap);

// One section of the answer as its card: a chart section its chart card, the day table, training,
// sources and an empty period each their own card. A training card has 13.6 points more above it.
class SectionCard : public QWidget {
    Q_OBJECT

public:
    SectionCard(DodiZavudiKit::DashboardStore& store, const DodiZavudiKit::DashboardSectionView& section,
                ShowSettings showSettings, QWidget* parent = nullptr);

    // A new answer's section of the same id; the card keeps its widgets.
    void setSection(const DodiZavudiKit::DashboardSectionView& section);
    const DodiZavudiKit::DashboardSectionView& section() const { return m_section; }
    QString title() const;

    static QString titleOf(const DodiZavudiKit::DashboardSectionView& section);

    // The chart card of a chart section; none for the other kinds.
    ChartCard* chartCard() const { return m_chart; }
    DayTableCard* dayTableCard() const { return m_table; }

private:
    // The section's own card, for the kinds drawn from the section alone.
    QWidget* summaryCard(const DodiZavudiKit::DashboardSectionView& section);

    DodiZavudiKit::DashboardStore& m_store;
    ShowSettings m_showSettings;
    DodiZavudiKit::DashboardSectionView m_section;
    DashboardText* m_title = nullptr;
    ChartCard* m_chart = nullptr;
    DayTableCard* m_table = nullptr;
    QWidget* m_summary = nullptr;
};

// The public form of a grid card: the section card with its scroll anchor, as the grid stacks it.
class DashboardSectionCard : public SectionCard {
    Q_OBJECT

public:
    DashboardSectionCard(DodiZavudiKit::DashboardStore& store, const DodiZavudiKit::DashboardSectionView& section,
                         ShowSettings showSettings, QWidget* parent = nullptr);
};

} // namespace DodiZavudiUI
