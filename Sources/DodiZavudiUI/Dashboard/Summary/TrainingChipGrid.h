#pragma once

#include "DodiZavudiKit/Models/Chart/DashboardSectionView.h"

#include <QMarginsF>
#include <QWidget>

namespace DodiZavudiUI {

struct TrainingChipGridStyle {
    static constexpr double minimumColumn = 132;
    static constexpr double spacing = 10.4;
    // A chip: its padding (leading, top, trailing, bottom), label over value, on a faint rounded fill.
    static constexpr QMarginsF chipPadding{13, 11, 13, 10};
    static constexpr double chipSpacing = 3;
    static constexpr double labelSize = 11.5;
    static constexpr double valueSize = 16.8;
    static constexpr double chipInk = 0.03;
    static constexpr double chipRadius = 10;
};

class EqualColumnsGrid;
class TrainingChip;

// The training chips in equal columns of at least 132 pt; the chips of a row are equally tall, their
// text at the top.
class TrainingChipGrid : public QWidget {
    Q_OBJECT

public:
    explicit TrainingChipGrid(const QList<DodiZavudiKit::TrainingSection::Chip>& chips, QWidget* parent = nullptr);

    // The chips kept take the new texts; only a changed count adds or removes chips at the end.
    void setChips(const QList<DodiZavudiKit::TrainingSection::Chip>& chips);

private:
    EqualColumnsGrid* m_grid;
    QList<TrainingChip*> m_chips;
};

} // namespace DodiZavudiUI
