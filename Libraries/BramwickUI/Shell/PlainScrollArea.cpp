#include "BramwickUI/Shell/PlainScrollArea.h"

namespace BramwickUI {

QScrollArea* plainScrollArea(QWidget* inner, QWidget* parent)
{
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Its controls are the Tab stops, not the area; keys they leave unhandled still scroll it.
    area->setFocusPolicy(Qt::NoFocus);
    area->viewport()->setAutoFillBackground(false);
    area->setWidget(inner);
    // setWidget fills the widget's background; the parent's surface shows through instead.
    inner->setAutoFillBackground(false);
    return area;
}

} // namespace BramwickUI
