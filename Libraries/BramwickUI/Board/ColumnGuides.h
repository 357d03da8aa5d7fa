#pragma once

#include <QWidget>

namespace BramwickUI {

// Dashed lines through the middle of every gap between the grid's columns, behind the tiles while the
// board is edited. Takes no pointer events.
class ColumnGuides : public QWidget {
    Q_OBJECT

public:
    explicit ColumnGuides(QWidget* parent = nullptr);

    void setGrid(int columns, qreal columnWidth, qreal spacing);
    // The x of each line; none with fewer than two columns.
    QList<qreal> lineOffsets() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_columns = 1;
    qreal m_columnWidth = 0;
    qreal m_spacing = 0;
};

} // namespace BramwickUI
