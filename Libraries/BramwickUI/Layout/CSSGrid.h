#pragma once

#include "BramwickUICore/Geometry/CSSGridMath.h"

#include "BramwickUI/Layout/ItemListLayout.h"
#include <QList>

namespace BramwickUI {

using BramwickUICore::CSSGridOptions;

// The kit's wrapping grid as a layout: children in reading order, equal columns, each row as tall as
// its tallest child. With an open width (its size hint) it lays out as if 800 points wide.
class CSSGrid : public ItemListLayout {
    Q_OBJECT

public:
    explicit CSSGrid(const CSSGridOptions& options, QWidget* parent = nullptr);

    const CSSGridOptions& options() const { return m_options; }

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    int heightForWidth(int width) const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    void setGeometry(const QRect& rect) override;

private:
    BramwickUICore::CSSGridMath::HeightForWidth heightOf() const;

    CSSGridOptions m_options;
};

} // namespace BramwickUI
