#pragma once

#include "DodiZavudiKit/Models/Chart/DashboardSectionView.h"

#include <QWidget>

namespace DodiZavudiUI {

// The training chips in equal columns of at least 132 pt; the chips of a row are equally tall, their
// text at the top.
class TrainingChipGrid : public QWidget {
    Q_OBJECT

public:
    static constexpr double minimumColumn = 132;
    static constexpr double spacing = 10.4;

    explicit TrainingChipGrid(const QList<DodiZavudiKit::TrainingSection::Chip>& chips, QWidget* parent = nullptr);
};

} // namespace DodiZavudiUI
