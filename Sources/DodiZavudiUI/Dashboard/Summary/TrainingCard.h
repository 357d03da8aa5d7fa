#pragma once

#include "DodiZavudiKit/Models/Chart/DashboardSectionView.h"

#include <QWidget>

namespace DodiZavudiUI {

struct TrainingCardStyle {
    static constexpr double titleSize = 14.7;
    // The summary sentence, with room above and below it.
    static constexpr double textSize = 13.8;
    static constexpr double textTop = 6;
    static constexpr double textBottom = 12;
    // The card's padding: top, sides, bottom.
    static constexpr double cardTop = 14.4;
    static constexpr double cardSide = 16.8;
    static constexpr double cardBottom = 16;
};

class DashboardText;
class TrainingChipGrid;

// The training section's card: title, the core's one-sentence summary and the chips.
class TrainingCard : public QWidget {
    Q_OBJECT

public:
    explicit TrainingCard(const DodiZavudiKit::TrainingSection& training, QWidget* parent = nullptr);

    // A new answer's section: the card keeps its widgets and takes the new texts.
    void setTraining(const DodiZavudiKit::TrainingSection& training);

private:
    DashboardText* m_title;
    DashboardText* m_spoken;
    TrainingChipGrid* m_chips;
};

} // namespace DodiZavudiUI
