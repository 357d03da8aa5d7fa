#pragma once

#include "DodiZavudiKit/Models/Chart/DashboardSectionView.h"

#include <QWidget>

namespace DodiZavudiUI {

class TrainingChipGrid;

// The training section's card: title, the core's one-sentence summary and the chips.
class TrainingCard : public QWidget {
    Q_OBJECT

public:
    explicit TrainingCard(const DodiZavudiKit::TrainingSection& training, QWidget* parent = nullptr);

    TrainingChipGrid* chips() const { return m_chips; }

private:
    TrainingChipGrid* m_chips = nullptr;
};

} // namespace DodiZavudiUI
