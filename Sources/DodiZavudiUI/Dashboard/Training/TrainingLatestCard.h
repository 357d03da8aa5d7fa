#pragma once

#include "DodiZavudiKit/Models/Training/TrainingHomeView.h"

#include <QWidget>

#include <functional>

namespace DodiZavudiUI {

class ContentButton;

// The latest workout on the home: a small title and the workout's head, or one line of symbol, type,
// date and amount; the whole card is one button that opens the workout.
class TrainingLatestCard : public QWidget {
    Q_OBJECT

public:
    TrainingLatestCard(const QString& title, const DodiZavudiKit::WorkoutListEntry& entry,
                       const std::optional<DodiZavudiKit::TrainingHomeView::LatestHead>& head,
                       std::function<void()> open, QWidget* parent = nullptr);

    ContentButton* button() const { return m_button; }

private:
    ContentButton* m_button;
};

} // namespace DodiZavudiUI
