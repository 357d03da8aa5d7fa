#pragma once

#include "DodiZavudiUI/Dashboard/Style/DashboardControl.h"

#include <QPoint>

#include <functional>

namespace DodiZavudiUI {

// The look of an edit card's bar controls, the grip and the eye, drawn on one box.
struct EditControlStyle {
    static constexpr double width = 27.2;
    static constexpr double height = 24.8;
    static constexpr double radius = 7;
    static constexpr double glyphSize = 12.48;
    static constexpr double eyeSize = 14;
    static constexpr qreal eyeRingRadius = 10;
    // The slash across a hidden section's eye: a share of the box's width, turned this far.
    static constexpr double slashLength = 0.56;
    static constexpr double slashWidth = 1.5;
    static constexpr double slashDegrees = -35;
};

// The grip of an edit card: dragged to move its section onto another card, moved one place by the
// arrow keys or by the assistive increase and decrease.
class EditGrip : public DashboardControl {
    Q_OBJECT

public:
    using Move = std::function<void(int delta)>;
    using Drag = std::function<void()>;

    EditGrip(const QString& label, Move move, Drag drag, QWidget* parent = nullptr);
    void setLabel(const QString& label);

    bool accessibleAdjustable() const override { return true; }
    void accessibleAdjust(int direction) override;

protected:
    void paintControl(QPainter& painter, const QRectF& rect) override;
    QPainterPath hitShape() const override;
    QSizeF visualSize() const override { return {EditControlStyle::width, EditControlStyle::height}; }
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    Move m_move;
    Drag m_drag;
    std::optional<QPoint> m_pressedAt;
};

// Hides or shows an edit card's section: the eye, greyed and crossed out while the section is hidden.
class EyeButton : public DashboardControl {
    Q_OBJECT

public:
    EyeButton(const QString& label, bool sectionHidden, std::function<void()> toggle, QWidget* parent = nullptr);
    void setState(const QString& label, bool sectionHidden);
    bool sectionHidden() const { return m_hidden; }

protected:
    void paintControl(QPainter& painter, const QRectF& rect) override;
    QPainterPath hitShape() const override;
    QSizeF visualSize() const override { return {EditControlStyle::width, EditControlStyle::height}; }

private:
    bool m_hidden;
};

} // namespace DodiZavudiUI
