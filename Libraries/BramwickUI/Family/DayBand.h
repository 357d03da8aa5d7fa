#pragma once

#include "BramwickUI/AnimationClock.h"
#include "BramwickUI/Fade.h"
#include "BramwickUI/Family/DayBandEntry.h"
#include "BramwickUI/Family/DayBandStrings.h"
#include "BramwickUICore/Family/LinkDayChoice.h"

#include <QPointer>
#include <QTimeZone>
#include <QWidget>

namespace BramwickUI {

class DayBandDayButton;
class DayBandPiece;
class DayBandTip;

// One day's timeline along the top of a family window: slim until the pointer is over it, then expanded
// with the day's name, hours, the now line's time, day buttons and a tip. It owns no data: its owner sets
// the entries, the time and the day.
class DayBand : public QWidget {
    Q_OBJECT

public:
    DayBand(DayBandStrings strings, QTimeZone zone, QWidget* parent = nullptr,
            AnimationClock& clock = AnimationClock::shared());
    ~DayBand() override;

    void setEntries(const QList<DayBandEntry>& entries);
    void setNow(const QDateTime& now);
    void setDay(BramwickUICore::LinkDayChoice day);

    const QList<DayBandEntry>& entries() const { return m_entries; }
    BramwickUICore::LinkDayChoice day() const { return m_day; }
    bool isExpanded() const { return m_expanded; }
    std::optional<int> hovered() const { return m_hovered; }
    // Where an entry is drawn, in the band's coordinates.
    QRectF pieceRect(int index) const;
    QString tipText() const;

    QSize sizeHint() const override;

Q_SIGNALS:
    // The day buttons ask for another day; the owner sets it.
    void dayChosen(BramwickUICore::LinkDayChoice day);
    void opened(const BramwickUI::DayBandEntry& entry);
    void pointerInsideChanged(bool inside);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Track {
        QRectF rect;
        Platform::DateInterval day;
    };

    Track track() const;
    double buttonsWidth() const;
    double dayNameWidth() const;
    void setExpanded(bool expanded);
    void setPointer(QPoint pointer);
    void setHovered(std::optional<int> index);
    void rebuildPieces();
    void placeChildren();
    void updateTip();
    void paintPiece(QPainter& painter, const Track& track, int index) const;
    void paintLabels(QPainter& painter, const Track& track) const;

    DayBandStrings m_strings;
    QTimeZone m_zone;
    AnimationClock& m_clock;
    QList<DayBandEntry> m_entries;
    QDateTime m_now;
    BramwickUICore::LinkDayChoice m_day = BramwickUICore::LinkDayChoice::today;
    bool m_expanded = false;
    std::optional<int> m_hovered;
    QPoint m_pointer;
    Animation m_expansion;
    Fade m_hoverScale;
    QList<DayBandPiece*> m_pieces;
    DayBandDayButton* m_back;
    DayBandDayButton* m_forward;
    QPointer<DayBandTip> m_tip;
};

} // namespace BramwickUI
