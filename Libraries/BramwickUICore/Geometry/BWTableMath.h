#pragma once

#include <QList>

namespace BramwickUICore {

struct BWTableMath {
    static constexpr qreal rowHeight = 30;
    static constexpr qreal headerHeight = 26;

    // Column i gets weights[i] * width / max(sum of all weights, 1); a column without a weight gets 0.
    static QList<qreal> columnWidths(const QList<qreal>& weights, qsizetype columns, qreal width);
    static qreal minimumHeight(qsizetype rows) { return qreal(rows) * rowHeight + headerHeight; }
};

} // namespace BramwickUICore
