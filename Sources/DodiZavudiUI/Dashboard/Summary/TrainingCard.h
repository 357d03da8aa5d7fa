#pragma once

#include "DodiZavudiKit/Models/Chart/DashboardSectionView.h"

#include <QWidget>

namespace DodiZavudiUI {

// The training section's card: title, the core's one-sentence summary and the chips.
class TrainingCard : public QWidget {
    Q_OBJECT

public:
    explicit TrainingCard(const DodiZavudiKit::TrainingSection& training, QWidget* parent = nullptr);
};

} // namespace DodiZavudiUI
