/*
 * A feedback button with an optional hint next to it or, when the width is too small, below it. A
 * click starts the controller's send; the controller's busy and hint signals lead back to
 * follow(), which updates both children and lays them out again. Measuring and placing use the
 * same side-by-side test, so the computed height matches the arrangement.
 */
#include "DodiZavudiApp/Shell/FeedbackButton.h"

#include "BramwickUI/StartTask.h"
#include "DodiZavudiKit/App/Feedback/FeedbackController.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"

#include "Platform/Announcer.h"

#include <QFontMetrics>

#include <cmath>

namespace DodiZavudiApp {

using namespace DodiZavudiUI;

FeedbackButton::FeedbackButton(DodiZavudiKit::FeedbackController& controller, const QString& label,
                               OutlineButtonStyle::Kind kind, QWidget* parent)
    : QWidget(parent), m_controller(controller),
      m_button(new DashboardButton(ButtonLabel::of(label), OutlineButtonStyle{kind}, {}, this)),
      m_hint(new DashboardText(QString(), hintSize, QFont::Normal, &DashboardPalette::muted, this))
{
    // The action holds a guarded pointer, so a click after the controller is gone does nothing.
    QPointer<DodiZavudiKit::FeedbackController> guard(&controller);
    m_button->setAction([guard] {
        if (guard)
            BramwickUI::startTask(guard->send());
    });
    m_button->ringActivating(OutlineButtonStyle::focusRingShape(), DashboardFocusRingStyle::outlineButton);
    m_hint->setWordWrap(true);
    connect(&controller, &DodiZavudiKit::FeedbackController::busyChanged, this, &FeedbackButton::follow);
    connect(&controller, &DodiZavudiKit::FeedbackController::hintChanged, this, [this] {
        follow();
        // Only a change while shown; the hint found on opening was heard before.
        if (isVisible() && m_controller.hint())
            Platform::Announcer::shared().announce(*m_controller.hint());
    });
    // Takes over the controller's present state, since the signals report only later changes.
    follow();
}

bool FeedbackButton::showsHint() const { return m_controller.hint().has_value(); }

// The button is disabled while the controller is busy, so it cannot start a second send. arrange()
// is called directly because a new hint need not change the widget's size, and then no resize
// event would follow.
void FeedbackButton::follow()
{
    const bool busy = m_controller.busy();
    m_button->setControlEnabled(!busy);
    m_button->setPointingHand(!busy);
    m_hint->setText(m_controller.hint().value_or(QString()));
    m_hint->setVisible(showsHint());
    updateGeometry();
    arrange();
}

// The width of the hint on a single line, with one pixel to spare against wrapping.
int FeedbackButton::idealHintWidth() const
{
    return QFontMetrics(m_hint->font()).horizontalAdvance(m_hint->text()) + 1;
}

// Side by side, the taller child sets the height; stacked, the heights add up with the gap,
// rounded up to whole pixels, and the hint wraps at the full width.
int FeedbackButton::heightForWidth(int width) const
{
    const QSize button = m_button->sizeHint();
    if (!showsHint())
        return button.height();
    if (fitsSideBySide(button.width(), idealHintWidth(), width))
        return std::max(button.height(), m_hint->heightForWidth(idealHintWidth()));
    return button.height() + int(std::ceil(spacing)) + m_hint->heightForWidth(width);
}

QSize FeedbackButton::sizeHint() const
{
    const QSize button = m_button->sizeHint();
    if (!showsHint())
        return button;
    const int width = button.width() + int(std::ceil(spacing)) + idealHintWidth();
    return {width, heightForWidth(width)};
}

// The width of the button alone is enough, because the hint can move below it and wrap.
QSize FeedbackButton::minimumSizeHint() const { return m_button->sizeHint(); }

void FeedbackButton::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void FeedbackButton::arrange()
{
    const QSize button = m_button->sizeHint();
    const int gap = int(std::ceil(spacing));
    m_sideBySide = !showsHint() || fitsSideBySide(button.width(), idealHintWidth(), width());
    if (m_sideBySide) {
        const int rowHeight = heightForWidth(width());
        // Both children are centred in the row: with a button 32 high and a hint 20 high the row
        // is 32, the button sits at 0 and the hint at 6.
        m_button->setGeometry(0, (rowHeight - button.height()) / 2, button.width(), button.height());
        const int hintHeight = m_hint->heightForWidth(idealHintWidth());
        m_hint->setGeometry(button.width() + gap, (rowHeight - hintHeight) / 2, idealHintWidth(), hintHeight);
        return;
    }
    // Stacked: the button at the trailing edge, the hint below it across the whole width.
    m_button->setGeometry(width() - button.width(), 0, button.width(), button.height());
    m_hint->setGeometry(0, button.height() + gap, width(), m_hint->heightForWidth(width()));
}

} // namespace DodiZavudiApp
