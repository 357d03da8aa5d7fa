/*
 * Turns a content widget into a clickable control that paints nothing itself. Mouse events pass
 * through the content to the control, and margins around it leave room for the focus ring.
 */
#include "DodiZavudiUI/Dashboard/Training/ContentButton.h"

#include <QVBoxLayout>

#include <cmath>

namespace DodiZavudiUI {

ContentButton::ContentButton(QWidget* content, Shape ring, std::function<void()> action, QWidget* parent)
    : DashboardControl(parent)
{
    // Passed as a copy, because the ring below needs the action too and takes it by move.
    setAction(action);
    setFocusRing(DashboardFocusRing{ring, DashboardFocusRingStyle::cursor, std::move(action), {}});
    setPointingHand(true);
    auto* layout = new QVBoxLayout(this);
    // Layout margins are whole numbers, so an outset of 2.5 becomes 3 and the ring still fits.
    const int outset = int(std::ceil(ringOutset()));
    layout->setContentsMargins(outset, outset, outset, outset);
    layout->addWidget(content);
    content->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (QWidget* child : content->findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

int ContentButton::heightForWidth(int width) const { return layout()->heightForWidth(width); }

QSizeF ContentButton::visualSize() const
{
    return QSizeF(layout()->sizeHint()) - QSizeF(2 * ringOutset(), 2 * ringOutset());
}

} // namespace DodiZavudiUI
