#pragma once

#include <QColor>
#include <QGradient>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

#include <optional>

class QPainter;

namespace BramwickUI {

enum class FamilyGlassKind { sidebar, card };

// The surface of sidebars and cards over the living light: the kind's token at its opacity, with a
// hairline border for cards. The light's spots are soft already, so nothing behind needs a blur.
namespace FamilyGlass {

qreal defaultCornerRadius(FamilyGlassKind kind);
double fillOpacity(FamilyGlassKind kind);
// Draws the glass in `rect` when the light shines behind `widget`, else the plain surface given.
void paint(QPainter& painter, const QRectF& rect, FamilyGlassKind kind, std::optional<qreal> cornerRadius,
           const QColor& plainSurface, const QWidget* widget);
// The card's border over its content (nothing for a sidebar or without the light).
void paintBorder(QPainter& painter, const QRectF& rect, FamilyGlassKind kind, std::optional<qreal> cornerRadius,
                 const QWidget* widget);

} // namespace FamilyGlass

// The accent glow along a card's border nearest the pointer, while the light shines. It follows the
// pointer over the widget it is given and clears when the pointer leaves; it takes no clicks.
class FamilySpotlight : public QObject {
    Q_OBJECT

public:
    static constexpr qreal endRadius = 180;
    static constexpr qreal fadeEnd = 0.7;

    FamilySpotlight(QWidget* card, qreal cornerRadius);

    std::optional<QPointF> pointer() const { return m_pointer; }
    // Draws the glow, when there is one, over what the card drew.
    void paint(QPainter& painter) const;

    // Centre in unit coordinates (0 where a side is empty), the accent at 0.9 fading to nothing at 0.7.
    static QRadialGradient gradient(QPointF at, QSizeF size, const QColor& accent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setPointer(std::optional<QPointF> pointer);

    QWidget* m_card;
    qreal m_cornerRadius;
    std::optional<QPointF> m_pointer;
};

} // namespace BramwickUI
