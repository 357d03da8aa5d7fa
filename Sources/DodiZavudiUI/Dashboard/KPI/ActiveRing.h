#pragma once

#include <QColor>
#include <QWidget>

namespace DodiZavudiUI {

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
