#pragma once

#include "DodiZavudiKit/Models/Widgets/WidgetTraining.h"

#include <QWidget>

#include <functional>

namespace DodiZavudiUI {

// The widget board's training tile: title with a chevron, the current form in one line and the latest
// workout; the whole card opens the training area.
class TrainingOverviewCard : public QWidget {
    Q_OBJECT

public:
    TrainingOverviewCard(const QString& title, const DodiZavudiKit::WidgetTraining& content, const QString& latestLabel,
                         std::function<void()> open, QWidget* parent = nullptr);
};

} // namespace DodiZavudiUI
