#pragma once

#include "BramwickUI/Family/FamilyPreferences.h"

#include <QPointer>
#include <QWidget>

namespace BramwickUI {

class FamilyDayBand;
class ToolbarItemHider;

// Lays a family day band over the top of a window's content, at full width over its header row. The
// content may keep the slim band's line free above it; the header row's items hide while the pointer is
// over the band.
class FamilyDayBandOverlay : public QWidget {
    Q_OBJECT

public:
    FamilyDayBandOverlay(QWidget* content, FamilyDayBand* band, bool reservesLine, QWidget* headerRow = nullptr,
                         QWidget* parent = nullptr);

    // The slim band's height when the content makes room for it and the band shows, else 0.
    static int topReserve(bool reservesLine, DayBandMode mode);

    bool isOpen() const { return m_open; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();
    void setOpen(bool open);

    QWidget* m_content;
    FamilyDayBand* m_band;
    ToolbarItemHider* m_hider;
    bool m_reservesLine;
    bool m_open = false;
};

} // namespace BramwickUI
