/*
 * Stacks the widgets and rows of an onboarding page, centred across its width.
 */
#include "DodiZavudiApp/Onboarding/OnboardingColumn.h"

namespace DodiZavudiApp {

OnboardingColumn::OnboardingColumn(int spacing, QWidget* parent) : QWidget(parent), m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(spacing);
}

void OnboardingColumn::add(QWidget* widget, int extraAbove)
{
    // The extra space comes on top of the column's own spacing.
    if (extraAbove > 0)
        m_layout->addSpacing(extraAbove);
    m_layout->addWidget(widget, 0, Qt::AlignHCenter);
}

void OnboardingColumn::add(QLayout* row, int extraAbove)
{
    if (extraAbove > 0)
        m_layout->addSpacing(extraAbove);
    m_layout->addLayout(row);
}

// Equal stretches at both ends centre the widgets. The row has no parent yet, so the caller owns
// it until it is added to a layout.
QHBoxLayout* onboardingRow(int spacing, std::initializer_list<QWidget*> widgets)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    row->addStretch();
    for (QWidget* widget : widgets)
        row->addWidget(widget, 0, Qt::AlignVCenter);
    row->addStretch();
    return row;
}

} // namespace DodiZavudiApp
