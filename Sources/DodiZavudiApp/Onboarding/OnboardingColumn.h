#pragma once

#include <QVBoxLayout>
#include <QWidget>

namespace DodiZavudiApp {

// A centred vertical stack of an onboarding page with a fixed spacing; an element may ask for extra
// space above it.
class OnboardingColumn : public QWidget {
    Q_OBJECT

public:
    OnboardingColumn(int spacing, QWidget* parent = nullptr);

    void add(QWidget* widget, int extraAbove = 0);
    void add(QLayout* row, int extraAbove = 0);
    QVBoxLayout* stack() const { return m_layout; }

private:
    QVBoxLayout* m_layout;
};

// A centred row of widgets with a fixed spacing.
QHBoxLayout* onboardingRow(int spacing, std::initializer_list<QWidget*> widgets);

} // namespace DodiZavudiApp
