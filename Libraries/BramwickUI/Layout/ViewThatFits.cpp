/*
 * Shows one of several candidate widgets, picked by the width at hand. The constructor and each
 * resize run arrange(), which asks candidateFor() for the choice and gives it the whole area.
 * heightForWidth() makes the same choice for a proposed width, so the height a layout reserves
 * belongs to the candidate it will get.
 */
#include "BramwickUI/Layout/ViewThatFits.h"

namespace BramwickUI {

namespace {
// What a candidate asks for, also when it only states a minimum.
QSize ideal(const QWidget* candidate)
{
    return candidate->sizeHint().expandedTo(candidate->minimumSizeHint()).expandedTo(candidate->minimumSize());
}
} // namespace

ViewThatFits::ViewThatFits(QList<QWidget*> candidates, QWidget* parent)
    : QWidget(parent), m_candidates(std::move(candidates))
{
    for (QWidget* candidate : m_candidates)
        candidate->setParent(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    arrange();
}

QWidget* ViewThatFits::candidateFor(int width) const
{
    for (QWidget* candidate : m_candidates) {
        // The order of the list is the order of preference: with ideal widths 300, 200 and 100, a
        // width of 250 picks the second, and 80 falls through to the last.
        if (ideal(candidate).width() <= width)
            return candidate;
    }
    return m_candidates.isEmpty() ? nullptr : m_candidates.last();
}

QWidget* ViewThatFits::shown() const { return candidateFor(width()); }

// Asks for room for the first candidate, while the minimum comes from the last, so a layout may
// shrink this widget through all the choices.
QSize ViewThatFits::sizeHint() const { return m_candidates.isEmpty() ? QSize() : ideal(m_candidates.first()); }

QSize ViewThatFits::minimumSizeHint() const
{
    return m_candidates.isEmpty() ? QSize() : m_candidates.last()->minimumSizeHint();
}

int ViewThatFits::heightForWidth(int width) const
{
    const QWidget* candidate = candidateFor(width);
    if (!candidate)
        return 0;
    return candidate->hasHeightForWidth() ? candidate->heightForWidth(width) : ideal(candidate).height();
}

void ViewThatFits::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void ViewThatFits::arrange()
{
    QWidget* chosen = shown();
    for (QWidget* candidate : m_candidates) {
        candidate->setVisible(candidate == chosen);
        if (candidate == chosen)
            candidate->setGeometry(rect());
    }
}

} // namespace BramwickUI
