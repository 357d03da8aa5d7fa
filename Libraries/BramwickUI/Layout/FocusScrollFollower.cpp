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
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // After the area's own scrolling on Tab, which does not know the header.
        QTimer::singleShot(0, this, [this, focused = QPointer<QWidget>(now)] {
            if (focused && focused->hasFocus())
                follow(focused);
        });
    });
}

int FocusScrollFollower::position(int current, int top, int bottom, int viewportHeight, double headerHeight)
{
    const int roomTop = int(std::ceil(headerHeight)) + margin;
    const int roomBottom = viewportHeight - margin;
    const int shownTop = top - current;
    const int shownBottom = bottom - current;
    if (shownTop < roomTop || bottom - top > roomBottom - roomTop)
        return top - roomTop;
    if (shownBottom > roomBottom)
        return bottom - roomBottom;
    return current;
}

void FocusScrollFollower::follow(QWidget* focused)
{
    QWidget* content = m_area ? m_area->widget() : nullptr;
    if (!content || !content->isAncestorOf(focused))
        return;
    const int top = focused->mapTo(content, QPoint(0, 0)).y();
    QScrollBar* bar = m_area->verticalScrollBar();
    const double header = m_headerHeight ? m_headerHeight() : 0;
    bar->setValue(position(bar->value(), top, top + focused->height(), m_area->viewport()->height(), header));
}

} // namespace BramwickUI
