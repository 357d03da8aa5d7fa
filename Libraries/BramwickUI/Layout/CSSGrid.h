#pragma once

#include "BramwickUICore/Geometry/CSSGridMath.h"

#include <QLayout>
#include <QList>

namespace BramwickUI {

using BramwickUICore::CSSGridOptions;

// The kit's wrapping grid as a layout: children in reading order, equal columns, each row as tall as
// its tallest child. With an open width (its size hint) it lays out as if 800 points wide.
class CSSGrid : public QLayout {
    Q_OBJECT

public:
    explicit CSSGrid(const CSSGridOptions& options, QWidget* parent = nullptr);
    ~CSSGrid() override;

    const CSSGridOptions& options() const { return m_options; }

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override;

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    void setGeometry(const QRect& rect) override;

private:
    BramwickUICore::CSSGridMath::HeightForWidth heightOf() const;

    CSSGridOptions m_options;
    QList<QLayoutItem*> m_items;
};

} // namespace BramwickUI
