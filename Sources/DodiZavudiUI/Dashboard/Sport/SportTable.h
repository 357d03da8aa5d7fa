#pragma once

#include "BramwickUI/Environment.h"
#include "DodiZavudiKit/Models/Training/SportBlock.h"
#include "DodiZavudiUI/Components/CardTableView.h"
#include "DodiZavudiUI/Components/TextTableModel.h"

namespace DodiZavudiUI {

// Tables inside it stretch their columns to the full width; set by a pair of section cards.
extern const BramwickUI::EnvironmentKey<bool> sportTableFills;

// The table's look; its column widths and cell padding are SportTableLayout's.
struct SportTableStyle {
    static constexpr qreal textSize = 12.16;
    static constexpr qreal hairlineWidth = 1;
    // The record row: tinted gold, with a bar along its leading edge.
    static constexpr double recordOpacity = 0.14;
    static constexpr qreal recordBarWidth = 2;
    static constexpr qreal idealWidth = 320;
};

// One table block on Qt's table view: an optional head line and body rows with measured columns,
// numeric columns on the trailing edge, a hairline under every row and one record row, which its
// label describes to assistive technology. Texts wrap, and each line is as tall as its texts need.
class SportTable : public CardTableView {
    Q_OBJECT

public:
    explicit SportTable(DodiZavudiKit::SportBlock::Table table, QWidget* parent = nullptr);

    // The widths for an offered width, empty while it is not positive.
    QList<double> columnWidths(double width) const;
    static QFont font(bool header);
    bool isRecord(int row) const { return m_table.highlight && *m_table.highlight == row; }
    bool isTrailing(int column) const { return m_trailing.value(column); }
    bool isLast(int column) const { return column + 1 >= m_columns; }
    // The height of a line of these texts at these widths, its hairline included.
    static int lineHeight(const QList<QString>& cells, bool header, const QList<double>& widths);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    DodiZavudiKit::SportBlock::Table m_table;
    qint64 m_columns;
    QList<bool> m_trailing;
    TextTableModel m_model;
};

} // namespace DodiZavudiUI
