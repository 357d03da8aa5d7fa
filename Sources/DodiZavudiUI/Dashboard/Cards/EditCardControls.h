#pragma once

#include "DodiZavudiUI/Dashboard/Style/DashboardControl.h"

#include <QPoint>

#include <functional>

namespace DodiZavudiUI {

// The 27.2 × 24.8 box both controls of an edit card's bar draw on.
namespace EditControlBox {
constexpr double width = 27.2;
constexpr double height = 24.8;
constexpr double radius = 7;
constexpr double glyphSize = 12.48;
} // namespace EditControlBox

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
    QSizeF visualSize() const override { return {EditControlBox::width, EditControlBox::height}; }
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
    QSizeF visualSize() const override { return {EditControlBox::width, EditControlBox::height}; }

private:
    bool m_hidden;
};

} // namespace DodiZavudiUI
