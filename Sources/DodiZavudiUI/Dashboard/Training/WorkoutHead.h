#pragma once

#include "DodiZavudiKit/Models/Training/WorkoutSummaryView.h"
#include "DodiZavudiUI/Dashboard/Training/SportBlocks.h"

#include <QWidget>

class QHBoxLayout;

namespace DodiZavudiUI {

// The head of a workout: title row with the sport symbol, the meta line, the hero figures, the minor
// figures when asked and the badges. On a workout page it shows the newer and older steps it finds in
// its environment. A plain form until the workout views take it over.
class WorkoutHead : public QWidget {
    Q_OBJECT

public:
    WorkoutHead(const QString& title, const std::optional<QString>& sport, const DodiZavudiKit::WorkoutHeadView& head,
                bool inDaySection, bool showsMinor, QWidget* parent = nullptr);

    bool showsStepBar() const { return m_stepBar != nullptr; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QHBoxLayout* m_titleRow;
    QWidget* m_stepBar = nullptr;
};

// The page of one workout: its head, its line and its analysis blocks, whose choices it keeps. A plain
// form until the workout views take it over.
class WorkoutSummary : public QWidget {
    Q_OBJECT

public:
    WorkoutSummary(const DodiZavudiKit::WorkoutSummaryView& view, bool inDaySection, bool framedHead, bool askConsent,
                   QWidget* parent = nullptr);

private:
    SportChoiceMap m_choices;
};

} // namespace DodiZavudiUI
