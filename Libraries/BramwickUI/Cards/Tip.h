#pragma once

#include "BramwickUI/KitAccessible.h"
#include "BramwickUICore/Colour/DynamicColor.h"

#include <QList>
#include <QWidget>

namespace BramwickUI {

using BramwickUICore::DynamicColor;

struct TipRow {
    DynamicColor color;
    QString label; // also the row's identity within a tip
    QString value;
};

struct TipFooterLine {
    DynamicColor color;
    QString text;
};

// The hover card's ground: the opaque tip fill, or the translucent glass fill, with a 1-point border.
// There is no blurring material here, so glass is its translucent fill alone.
struct TipBackground {
    bool glass = false;
    qreal radius = 10;
    void paint(QPainter& painter, const QRectF& rect, const QWidget* widget) const;
};

// A floating card with a title, one swatch-label-value line per series and coloured footer lines. It
// takes its ideal size and never receives the pointer.
class Tip : public QWidget, public KitAccessible {
    Q_OBJECT

public:
    Tip(const QString& title, const QList<TipRow>& rows, const QList<TipFooterLine>& footer = {},
        QWidget* parent = nullptr);

    static constexpr qreal minimumWidth = 150;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    QAccessible::Role accessibleRole() const override { return QAccessible::ToolTip; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace BramwickUI
