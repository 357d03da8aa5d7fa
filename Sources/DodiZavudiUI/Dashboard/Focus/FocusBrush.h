#pragma once

#include "BramwickUI/KitAccessible.h"
#include "DodiZavudiKit/Models/Chart/FocusRange.h"

#include <QWidget>

#include <functional>

namespace DodiZavudiUI {

using DodiZavudiKit::FocusRange;

// The range brush under the focus chart: the whole series as a track, the window between two grips.
// Grips and band are dragged, Left and Right nudge the window, assistive adjust actions too. It owns
// no range: it shows the one bound to it and writes only ranges that differ from it.
class FocusBrush : public QWidget, public BramwickUI::KitAccessible {
    Q_OBJECT

public:
    static constexpr double height = 22;
    using Write = std::function<void(const FocusRange&)>;

    FocusBrush(FocusRange range, qint64 count, Write write, QWidget* parent = nullptr);

    // The bound range and the number of points the brush spans.
    void setRange(FocusRange range, qint64 count);
    // The window drawn and edited: the bound one when made for these points, else all of them.
    FocusRange current() const;
    qint64 count() const { return m_count; }
    bool dragging() const { return m_drag.has_value(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return QSize(0, int(height)); }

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
