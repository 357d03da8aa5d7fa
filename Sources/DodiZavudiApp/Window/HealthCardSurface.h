#pragma once

#include <QColor>
#include <QRadialGradient>
#include <QWidget>

#include <optional>

namespace BramwickUI {
class FamilySpotlight;
}

namespace DodiZavudiApp {

// The card of the family look: the dashboard's fill and line border, or under the living light
// frosted card glass with a faint text-coloured border and an accent arc that follows the pointer.
class HealthCardSurface : public QWidget {
    Q_OBJECT

public:
    static constexpr double litFillOpacity = 0.62;
    static constexpr double litBorderOpacity = 0.1;

    // Without a fill the card takes the dashboard palette's card colour when it paints.
    HealthCardSurface(QWidget* content, std::optional<QColor> fill, double cornerRadius, QWidget* parent = nullptr);

    // The highlight's gradient for a pointer position in a card of that size.
    static QRadialGradient spot(QPointF at, QSizeF size, const QColor& accent);
    bool showsHighlight() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QColor> m_fill;
    double m_radius;
    BramwickUI::FamilySpotlight* m_spotlight;
};

} // namespace DodiZavudiApp
