/*
 * Places the content and the band by hand, without a layout. place() runs on construction, on mode
 * changes and on resizes; when the band grows by itself it covers more of the content, which does
 * not move. setOpen() ties the pointer being over the band to the hiding of the header row's
 * items.
 */
#include "BramwickUI/Family/FamilyDayBandOverlay.h"

#include "BramwickUI/Family/FamilyDayBand.h"
#include "BramwickUI/Family/ToolbarItemHider.h"
#include "BramwickUICore/Family/DayBandLayout.h"

#include <QEvent>

namespace BramwickUI {

FamilyDayBandOverlay::FamilyDayBandOverlay(QWidget* content, FamilyDayBand* band, bool reservesLine, QWidget* headerRow,
                                           QWidget* parent)
    : QWidget(parent), m_content(content), m_band(band), m_hider(new ToolbarItemHider(headerRow, this)),
      m_reservesLine(reservesLine)
{
    content->setParent(this);
    band->setParent(this);
    band->raise();
    connect(band, &FamilyDayBand::pointerInsideChanged, this, &FamilyDayBandOverlay::setOpen);
    connect(band, &FamilyDayBand::modeChanged, this, [this](DayBandMode mode) {
        // A band switched off is hidden, so the header items come back here without waiting for
        // the pointer to leave.
        if (mode == DayBandMode::off)
            setOpen(false);
        place();
    });
    place();
}

int FamilyDayBandOverlay::topReserve(bool reservesLine, DayBandMode mode)
{
    return reservesLine && mode != DayBandMode::off ? int(BramwickUICore::DayBandLayout::slimHeight) : 0;
}

void FamilyDayBandOverlay::setOpen(bool open)
{
    if (open == m_open)
        return;
    m_open = open;
    m_hider->setHidden(open && m_band->mode() == DayBandMode::slim);
}

void FamilyDayBandOverlay::place()
{
    const int reserve = topReserve(m_reservesLine, m_band->mode());
    // An overlay shorter than the reserved line gives the content height 0, not a negative one.
    m_content->setGeometry(0, reserve, width(), std::max(height() - reserve, 0));
    m_band->setGeometry(0, 0, width(), m_band->height());
    m_band->raise();
}

void FamilyDayBandOverlay::resizeEvent(QResizeEvent*) { place(); }

} // namespace BramwickUI
