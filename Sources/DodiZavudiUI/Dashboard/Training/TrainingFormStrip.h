#pragma once

#include "DodiZavudiKit/Models/Chart/DashboardSectionView.h"

#include <QWidget>

namespace DodiZavudiUI {

class DashboardButton;
class TrainingChipGrid;

struct TrainingFormStripStyle {
    // Between the first line and the chips, and between the first line's title, sentence and button.
    static constexpr qreal spacing = 12;
    static constexpr qreal lineSpacing = 10;
    static constexpr qreal textSize = 13.1;
    static constexpr qreal detailsSize = 12;
    static constexpr qreal detailsRingRadius = 3;
    static constexpr double cardTop = 12;
    static constexpr double cardSide = 16.8;
    static constexpr double cardBottom = 12;
};

// The training form at the top of the home: title, the form as a sentence and, behind a details
// button, the chips with the figures.
class TrainingFormStrip : public QWidget {
    Q_OBJECT

public:
    TrainingFormStrip(const DodiZavudiKit::TrainingSection& training, const QString& detailsLabel,
                      QWidget* parent = nullptr);

    bool isOpen() const { return m_open; }

private:
    void toggle();

    QString m_detailsLabel;
    bool m_open = false;
    DashboardButton* m_details = nullptr;
    TrainingChipGrid* m_chips = nullptr;
};

} // namespace DodiZavudiUI
