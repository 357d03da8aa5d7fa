#pragma once

#include "BramwickUI/Board/DragHandle.h"
#include "BramwickUI/ClickableControl.h"
#include "BramwickUI/KitAccessible.h"

#include <QPointF>
#include <QSizeF>
#include <QWidget>

#include <functional>
#include <optional>

namespace BramwickUI {

// The drag grip of an edit tile: six dots we draw ourselves (Inter has no braille pattern). It takes
// focus, moves the tile with the arrow keys and assistive increase and decrease, and starts the drag.
class TileGrip : public QWidget, public KitAccessible {
    Q_OBJECT

public:
    static constexpr QSize frame{27, 25};

    TileGrip(const QString& label, QWidget* parent = nullptr);
    void setTitle(const QString& title) { m_title = title; }

    QSize sizeHint() const override { return frame; }
    QAccessible::Role accessibleRole() const override { return QAccessible::Slider; }
    QString accessibleValue() const override { return m_title; }
    bool accessibleAdjustable() const override { return true; }
    void accessibleAdjust(int step) override { Q_EMIT moveRequested(step); }

Q_SIGNALS:
    void moveRequested(int step);
    void dragStarted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString m_title;
    std::optional<QPointF> m_pressAt;
};

// The hide/show button of an edit tile: an eye while the tile is visible, a struck-out eye while hidden.
class TileEyeButton : public ClickableControl {
    Q_OBJECT

public:
    TileEyeButton(const QString& hideLabel, const QString& showLabel, QWidget* parent = nullptr);
    void setTileHidden(bool hidden);
    bool tileHidden() const { return m_hidden; }
    QString symbol() const;

    QSize sizeHint() const override { return TileGrip::frame; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_hideLabel;
    QString m_showLabel;
    bool m_hidden = false;
};

// The round handle in an edit tile's corner: a drag of at least two points reports the pointer's
// travel since the press, a double click asks for the tile's own size back.
class TileResizeHandle : public DragHandle, public KitAccessible {
    Q_OBJECT

public:
    static constexpr int side = 24;
    static constexpr int padding = 4;

    TileResizeHandle(const QString& label, QWidget* parent = nullptr);
    void setAllowsHeight(bool allows);

    QSize sizeHint() const override { return QSize(side, side); }
    QAccessible::Role accessibleRole() const override { return QAccessible::Grip; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The dashed outline of the size a resize asks for, with the span label in its corner.
class TileResizePreview : public QWidget {
    Q_OBJECT

public:
    static constexpr qreal minSide = 80;

    explicit TileResizePreview(QWidget* parent = nullptr);
    void present(QSizeF asked, const QString& label);
    const QString& label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;
};

} // namespace BramwickUI
