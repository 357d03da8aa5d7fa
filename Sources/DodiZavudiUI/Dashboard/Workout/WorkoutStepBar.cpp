/*
 * Builds the same row of step buttons three times, from fullest to barest, and leaves it to a
 * ViewThatFits to show the one that suits the width. The rows are filled once, from the controls
 * copied in at construction, so new texts or a changed enabled state need a new bar. Clicks go
 * through a member pointer to that copy, which passes the step on to its store.
 */
#include "DodiZavudiUI/Dashboard/Workout/WorkoutStepBar.h"

#include "BramwickUI/Layout/ViewThatFits.h"
#include "BramwickUI/Layout/WholePoints.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"

#include <QHBoxLayout>

namespace DodiZavudiUI {

WorkoutStepBar::WorkoutStepBar(WorkoutStepControls controls, QWidget* parent)
    : QWidget(parent), m_controls(std::move(controls))
{
    // The order is what form() reports: its result is an index into this list, so swapping entries
    // changes the meaning of 0, 1 and 2.
    m_forms = {bar(true, true), bar(true, false), bar(false, false)};
    m_fits = new BramwickUI::ViewThatFits(m_forms, this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_fits);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize WorkoutStepBar::sizeHint() const { return m_fits->sizeHint(); }

int WorkoutStepBar::form() const { return int(m_forms.indexOf(m_fits->shown())); }

QWidget* WorkoutStepBar::bar(bool position, bool labels)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(BramwickUI::wholePoints(WorkoutStepBarStyle::spacing));
    // Without a position text the second and third forms come out alike, both with bare arrows.
    if (position && m_controls.position)
        layout->addWidget(new DashboardText(*m_controls.position, WorkoutStepBarStyle::positionSize, QFont::Normal,
                                            &DashboardPalette::muted));
    const QString newer = labels ? QStringLiteral("↑ ") + m_controls.newerShort : QStringLiteral("↑");
    const QString older = labels ? m_controls.olderShort + QStringLiteral(" ↓") : QStringLiteral("↓");
    layout->addWidget(stepButton(newer, m_controls.newerHelp, m_controls.canNewer, &WorkoutStepControls::onNewer));
    layout->addWidget(stepButton(older, m_controls.olderHelp, m_controls.canOlder, &WorkoutStepControls::onOlder));
    layout->addStretch(); // keeps each form at its ideal width when given more
    return row;
}

DashboardButton* WorkoutStepBar::stepButton(const QString& text, const QString& help, bool enabled,
                                            void (WorkoutStepControls::*action)() const)
{
    // The handler reads m_controls at the click, through this, so the controls must stay a member
    // of the bar.
    auto* button = new DashboardButton(ButtonLabel::of(text), OutlineButtonStyle{OutlineButtonStyle::Kind::quiet},
                                       [this, action] { (m_controls.*action)(); });
    button->setControlEnabled(enabled);
    button->setPointingHand(enabled);
    // The ring's activation runs through the click, which a disabled button ignores.
    button->ringActivating(OutlineButtonStyle::focusRingShape(), DashboardFocusRingStyle::outlineButton);
    button->setToolTip(help);
    // A bare arrow has no words, so the help text doubles as the spoken name.
    button->setAccessibleName(help);
    return button;
}

} // namespace DodiZavudiUI
