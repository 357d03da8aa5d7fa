#pragma once

#include "BramwickUI/Layout/ItemListLayout.h"
#include "DodiZavudiKit/Models/Training/SportBlock.h"

#include <QWidget>

namespace DodiZavudiUI {

// Tiles in as many equal columns of at least 144 as fit, rows as tall as their tallest tile.
class SportKpiGrid : public BramwickUI::ItemListLayout {
    Q_OBJECT

public:
    explicit SportKpiGrid(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSize() const override { return {0, 0}; }
    int heightForWidth(int width) const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    void setGeometry(const QRect& rect) override;

private:
    double height(double width) const;
};

struct SportKpisStyle {
    // Between the tiles and the further figures' line.
    static constexpr qreal spacing = 7;
    static constexpr qreal moreSize = 11.2;
};

// A key-figures block: the grid of tiles, then the further figures on one muted line.
class SportKpis : public QWidget {
    Q_OBJECT

public:
    SportKpis(const QList<DodiZavudiKit::SportBlock::Kpi>& items, const QList<DodiZavudiKit::SportBlock::Kpi>& more,
              QWidget* parent = nullptr);

    // The further figures as one line: label and value, joined by middle dots.
    static QString moreLine(const QList<DodiZavudiKit::SportBlock::Kpi>& more);
};

} // namespace DodiZavudiUI
