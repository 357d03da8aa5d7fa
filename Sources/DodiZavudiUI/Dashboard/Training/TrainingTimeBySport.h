#pragma once

#include "DodiZavudiKit/Models/Training/TrainingHomeView.h"
#include "DodiZavudiUI/Dashboard/Sport/SportBlocks.h"

#include <QHash>
#include <QWidget>

class QVBoxLayout;

namespace DodiZavudiUI {

class ContentButton;
class DashboardText;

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
