#pragma once

#include <QColor>
#include <QWidget>

namespace DodiZavudiUI {

struct ActiveRingStyle {
    // The outer line follows the tile's corners; the inner one lies a line width inside it.
    static constexpr double radius = 12;
    static constexpr double lineWidth = 1;
    // The outer line's weights of the tone and of the ink, and the inner line's share of the tone's alpha.
    static constexpr double toneWeight = 0.42;
    static constexpr double inkWeight = 0.058;
    static constexpr float innerAlpha = 0.28f;
};

// The active tile's two-line ring in its group's colour, over the tile and never taking clicks.
class ActiveRing : public QWidget {
    Q_OBJECT

public:
    ActiveRing(const QColor& tone, QWidget* parent = nullptr);

    // The outer line: the tone blended a little towards the ink, weighted by both alphas; clear when both
    // are transparent.
    static QColor outerColor(const QColor& tone, const QColor& inkBase);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_tone;
};

} // namespace DodiZavudiUI
