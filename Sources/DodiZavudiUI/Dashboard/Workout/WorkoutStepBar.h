#pragma once

#include "DodiZavudiUI/Dashboard/Workout/WorkoutStepControls.h"

#include <QWidget>

namespace BramwickUI {
class ViewThatFits;
}

namespace DodiZavudiUI {

class DashboardButton;

struct WorkoutStepBarStyle {
    static constexpr qreal spacing = 6;
    static constexpr qreal positionSize = 12;
};

// The position of the open workout and quiet newer and older buttons; on a narrow head it drops the
// short labels first, then the position.
class WorkoutStepBar : public QWidget {
    Q_OBJECT

public:
    explicit WorkoutStepBar(WorkoutStepControls controls, QWidget* parent = nullptr);

    // The form shown: 0 with position and labels, 1 arrows with position, 2 arrows alone.
    int form() const;

    QSize sizeHint() const override;

private:
    QWidget* bar(bool position, bool labels);
    DashboardButton* stepButton(const QString& text, const QString& help, bool enabled,
                                void (WorkoutStepControls::*action)() const);

    WorkoutStepControls m_controls;
    QList<QWidget*> m_forms;
    BramwickUI::ViewThatFits* m_fits = nullptr;
};

} // namespace DodiZavudiUI
