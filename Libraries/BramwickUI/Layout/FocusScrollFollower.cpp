/*
 * Listens to the application's focus changes and scrolls the area's vertical bar until the focused
 * widget lies between the header and the bottom margin. Each change starts a chain of timed
 * attempts, which ends once the bar can reach the wanted position, the focus moves on or the
 * attempts run out.
 */
#include "BramwickUI/Layout/FocusScrollFollower.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <cmath>

namespace BramwickUI {

void FocusScrollFollower::install(QScrollArea* area, HeaderHeight headerHeight)
{
    if (area && !area->findChild<FocusScrollFollower*>(QString(), Qt::FindDirectChildrenOnly))
        new FocusScrollFollower(area, std::move(headerHeight));
}

FocusScrollFollower::FocusScrollFollower(QScrollArea* area, HeaderHeight headerHeight)
    : QObject(area), m_area(area), m_headerHeight(std::move(headerHeight))
{
    area->setFocusPolicy(Qt::NoFocus);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { followLater(now, attempts); });
}

void FocusScrollFollower::followLater(QWidget* focused, int attemptsLeft)
{
    // After the area's own scrolling on Tab, which does not know the header; again while the content
    // is still growing to where the widget lies.
    QTimer::singleShot(attemptsLeft == attempts ? 0 : 50, this,
                       [this, attemptsLeft, held = QPointer<QWidget>(focused)] {
                           // The first attempt runs at 0 ms and up to nine more follow 50 ms
                           // apart, so about 450 ms in all.
                           if (held && held->hasFocus() && !follow(held) && attemptsLeft > 1)
                               followLater(held, attemptsLeft - 1);
                       });
}

int FocusScrollFollower::position(int current, int top, int bottom, int viewportHeight, double headerHeight)
{
    const int roomTop = int(std::ceil(headerHeight)) + margin;
    const int roomBottom = viewportHeight - margin;
    const int shownTop = top - current;
    const int shownBottom = bottom - current;
    // With a height of 400 and a header of 50 the room is 62..388. From position 0, a widget at
    // 500..540 gives 540 - 388 = 152.
    if (shownTop < roomTop || bottom - top > roomBottom - roomTop)
        return top - roomTop;
    if (shownBottom > roomBottom)
        return bottom - roomBottom;
    return current;
}

bool FocusScrollFollower::follow(QWidget* focused)
{
    QWidget* content = m_area ? m_area->widget() : nullptr;
    // Nothing to follow counts as done, which stops the retries.
    if (!content || !content->isAncestorOf(focused))
        return true;
    const int top = focused->mapTo(content, QPoint(0, 0)).y();
    QScrollBar* bar = m_area->verticalScrollBar();
    const double header = m_headerHeight ? m_headerHeight() : 0;
    const int wanted = position(bar->value(), top, top + focused->height(), m_area->viewport()->height(), header);
    bar->setValue(wanted);
    // The bar clamps what it is given, so a position beyond its maximum was not reached.
    return wanted <= bar->maximum();
}

} // namespace BramwickUI
