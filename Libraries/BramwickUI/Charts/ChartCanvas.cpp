/*
 * Gives charts a shared paint pass: each repaint asks the subclass's drawing() for a display list
 * at the current size and replays it.
 */
#include "BramwickUI/Charts/ChartCanvas.h"

#include "BramwickUI/Charts/ChartReplay.h"

#include <QPainter>

namespace BramwickUI {

ChartCanvas::ChartCanvas(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ChartCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    replay(painter, drawing(QSizeF(size())), this);
}

} // namespace BramwickUI
