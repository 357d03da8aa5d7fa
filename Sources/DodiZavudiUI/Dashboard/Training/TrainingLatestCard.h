#pragma once

#include "DodiZavudiKit/Models/Training/TrainingHomeView.h"

#include <QWidget>

#include <functional>

namespace DodiZavudiUI {

class ContentButton;

struct TrainingLatestCardStyle {
    static constexpr qreal titleSize = 11.52;
    static constexpr qreal spacing = 8;
    // The plain line: symbol, type and date, then the amount and the chevron.
    static constexpr qreal lineSpacing = 10;
    static constexpr qreal figureSize = 18.4;
    static constexpr qreal figureLetterSpacing = -0.55;
    static constexpr qreal detailSize = 13.1;
    static constexpr qreal amountGap = 12;
    static constexpr qreal buttonRadius = 12;
    static constexpr double cardTop = 16;
    static constexpr double cardSide = 16.8;
    static constexpr double cardBottom = 14.4;
};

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
