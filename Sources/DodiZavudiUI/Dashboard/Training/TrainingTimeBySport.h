#pragma once

#include "DodiZavudiKit/Models/Training/TrainingHomeView.h"
#include "DodiZavudiUI/Dashboard/Sport/SportBlocks.h"

#include <QHash>
#include <QWidget>

class QVBoxLayout;

namespace DodiZavudiUI {

class ContentButton;
class DashboardText;

struct TrainingTimeBySportStyle {
    static constexpr qreal spacing = 12;
    static constexpr double cardTop = 16;
    static constexpr double cardSide = 16.8;
    static constexpr double cardBottom = 14.4;
    // The header: title, summary and arrow, on a button of this radius.
    static constexpr qreal titleSize = 14.7;
    static constexpr qreal summarySize = 12.5;
    static constexpr qreal headerSpacing = 10;
    static constexpr qreal arrowGap = 8;
    static constexpr qreal headerRadius = 4;
    // The key figures' tiles: columns at least this wide, this far apart.
    static constexpr double tileMinWidth = 140;
    static constexpr double tileSpacing = 10.4;
    static constexpr double chartHeight = 252;
    static constexpr qreal lineSize = 12.16;
};

// The analysis of all sports on the home as one card that starts closed: a header with the title
// and, while closed, a one-line summary of the key figures; open, the key figures, the cumulative
// chart with its commentary, the type bars and the blocks. The choices made in its blocks stay while
// the card lives, closed or open.
class TrainingTimeBySport : public QWidget {
    Q_OBJECT

public:
    TrainingTimeBySport(const QString& title, DodiZavudiKit::TrainingHomeView::All all, QWidget* parent = nullptr);

    void setAll(DodiZavudiKit::TrainingHomeView::All all);
    bool isOpen() const { return m_open; }
    void toggle();
    ContentButton* header() const { return m_header; }
    const QHash<QString, QString>& choices() const { return m_choices.picks(); }
    // Label and value of each figure, joined by middle dots.
    static QString summary(const QList<DodiZavudiKit::WorkoutListKpi>& kpis);

private:
    void build();

    QString m_title;
    DodiZavudiKit::TrainingHomeView::All m_all;
    bool m_open = false;
    SportChoiceMap m_choices;
    QVBoxLayout* m_column;
    ContentButton* m_header = nullptr;
};

} // namespace DodiZavudiUI
