#pragma once

#include "BramwickUI/KitAccessible.h"
#include "DodiZavudiKit/Models/Chart/FocusRange.h"

#include <QWidget>

#include <functional>

namespace DodiZavudiUI {

using DodiZavudiKit::FocusRange;

struct FocusBrushStyle {
    static constexpr double height = 22;
    static constexpr qreal idealWidth = 200;
    // The track's border and the grips; the window's band at a share of that.
    static constexpr double inkOpacity = 0.35;
    static constexpr double bandShare = 0.2;
    static constexpr qreal lineWidth = 1;
    // Each grip's two notches: inset from its sides, at these heights.
    static constexpr qreal notchInset = 1;
    static constexpr qreal notchTop = 10;
    static constexpr qreal notchBottom = 12;
};

// The range brush under the focus chart: the whole series as a track, the window between two grips.
// Grips and band are dragged, Left and Right nudge the window, assistive adjust actions too. It owns
// no range: it shows the one bound to it and writes only ranges that differ from it.
class FocusBrush : public QWidget, public BramwickUI::KitAccessible {
    Q_OBJECT

public:
    using Write = std::function<void(const FocusRange&)>;

    FocusBrush(FocusRange range, qint64 count, Write write, QWidget* parent = nullptr);

    // The bound range and the number of points the brush spans.
    void setRange(FocusRange range, qint64 count);
    // The window drawn and edited: the bound one when made for these points, else all of them.
    FocusRange current() const;
    qint64 count() const { return m_count; }
    bool dragging() const { return m_drag.has_value(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return QSize(0, int(FocusBrushStyle::height)); }

    QAccessible::Role accessibleRole() const override { return QAccessible::Slider; }
    QString accessibleValue() const override;
    bool accessibleAdjustable() const override { return true; }
    void accessibleAdjust(int step) override { shift(step); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct Drag {
        FocusRange::Handle handle;
        double start = 0;
        double pressX = 0;
        FocusRange origin;
    };

    void shift(qint64 step);
    void write(const FocusRange& range);
    void updateCursor(std::optional<FocusRange::Handle> target);

    FocusRange m_range;
    qint64 m_count;
    Write m_write;
    std::optional<Drag> m_drag;
    bool m_pressIgnored = false;
};

} // namespace DodiZavudiUI
