#pragma once

#include "DodiZavudiKit/Models/Chart/DashboardSectionView.h"

#include <QWidget>

namespace DodiZavudiUI {

class DashboardButton;
class TrainingChipGrid;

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
