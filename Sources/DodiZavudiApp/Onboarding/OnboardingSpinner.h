#pragma once

#include "Platform/Clock.h"

#include <QWidget>

namespace DodiZavudiApp {

// A small indeterminate progress indicator: a turning arc, turning only while shown.
class OnboardingSpinner : public QWidget {
    Q_OBJECT

public:
    explicit OnboardingSpinner(int size, QWidget* parent = nullptr);
    ~OnboardingSpinner() override { m_timer.cancel(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void turn();

    int m_angle = 0;
    Platform::TimerHandle m_timer;
};

} // namespace DodiZavudiApp
