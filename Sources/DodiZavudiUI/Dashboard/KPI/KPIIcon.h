#pragma once

#include "BramwickUI/KeptPixels.h"
#include "DodiZavudiKit/Layout/KPIIconPaths.h"

#include <QColor>

#include <QPainterPath>
#include <QRectF>
#include <QWidget>
#include <functional>

namespace DodiZavudiUI {

using KPIIconKind = DodiZavudiKit::KPIIconPaths::Kind;

// The outline of a KPI icon: the 16-unit grid fitted to the rectangle's shorter side and anchored at
// its top-left corner. The path string is parsed at every call; a broken string draws nothing, though
// the body keeps its head.
struct KPIIconShape {
    static constexpr qreal gridUnits = 16;

    KPIIconKind kind = KPIIconKind::pulse;

    QPainterPath path(const QRectF& rect) const;
};

struct KPIIconStyle {
    static constexpr qreal side = 14;
    static constexpr qreal lineWidth = 1.225;
    static constexpr qreal miterLimit = 10;
};

// The tile's small line icon: 14 x 14 pt, stroked 1.225 pt in the colour the tile gives it. Hidden from
// accessibility; the tile's texts say what it shows.
class KPIIcon : public QWidget {
    Q_OBJECT

public:
    explicit KPIIcon(KPIIconKind kind, QWidget* parent = nullptr);

    // Asked at paint time, so the icon follows the palette of wherever it is drawn.
    using Colour = std::function<QColor()>;

    KPIIconKind kind() const { return m_kind; }
    void setColour(Colour colour);

    static void paint(QPainter& painter, const QRectF& rect, KPIIconKind kind, const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    KPIIconKind m_kind;
    Colour m_colour;
    BramwickUI::KeptPixels m_pixels;
};

} // namespace DodiZavudiUI
