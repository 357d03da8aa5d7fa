#pragma once

#include "DodiZavudiKit/Models/Dashboard/DashboardSectionView.h"
#include "DodiZavudiUI/Dashboard/Page/DashboardHeaderControls.h"

#include <QWidget>

class QVBoxLayout;

namespace DodiZavudiKit {
class DashboardStore;
}

namespace DodiZavudiUI {

class CardTitle;
class DashboardText;

// Gives a card its scroll target: the page scrolls it to gap points below the sticky header.
void attachScrollAnchor(QWidget* card, const QString& id, double gap);

// One section of the answer as its card. The cards of each kind come with the card views; until
// then each kind shows its title (an empty period its hint) on the dashboard card, and a chart
// keeps the series chart's height. A training card has 13.6 points more above it.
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

protected:
    bool event(QEvent* event) override;

private:
    void applyChartHeight();

    DodiZavudiKit::DashboardSectionView m_section;
    DashboardText* m_title;
    QWidget* m_body;
    QMetaObject::Connection m_watch;
};

// The public form of a grid card: the section card with its scroll anchor, as the grid stacks it.
class DashboardSectionCard : public SectionCard {
    Q_OBJECT

public:
    DashboardSectionCard(DodiZavudiKit::DashboardStore& store, const DodiZavudiKit::DashboardSectionView& section,
                         ShowSettings showSettings, QWidget* parent = nullptr);
};

} // namespace DodiZavudiUI
