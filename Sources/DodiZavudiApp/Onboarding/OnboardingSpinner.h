#pragma once

#include <QWidget>

namespace BramwickUI {
class BusySpinner;
}

namespace DodiZavudiApp {

// A small indeterminate progress indicator: the kit's busy ring in white, turning only while shown.
class OnboardingSpinner : public QWidget {
    Q_OBJECT

public:
    explicit OnboardingSpinner(int size, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    BramwickUI::BusySpinner* m_spinner;
};

} // namespace DodiZavudiApp
