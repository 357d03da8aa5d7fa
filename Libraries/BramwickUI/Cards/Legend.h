#pragma once

#include "BramwickUICore/Colour/DynamicColor.h"

#include <QList>
#include <QWidget>

namespace BramwickUI {

using BramwickUICore::DynamicColor;

// A chart key's mark: a line, a swatch, a dashed line or a ring, each in its colour.
struct LegendKey {
    enum class Kind { line, swatch, dashed, ring };
    Kind kind = Kind::line;
    DynamicColor color;

    QSizeF markSize() const;
    void paint(QPainter& painter, const QRectF& box, const QWidget* widget) const;
    bool operator==(const LegendKey&) const = default;
};

struct LegendItem {
    LegendKey key;
    QString label;
};

// Chart keys with their labels in one row; with `below`, a column when the row does not fit, 10
// points under what precedes it.
class Legend : public QWidget {
    Q_OBJECT

public:
    Legend(const QList<LegendItem>& items, bool below, QWidget* parent = nullptr);

private:
    QWidget* makeArrangement(const QList<LegendItem>& items, Qt::Orientation orientation);
};

} // namespace BramwickUI
