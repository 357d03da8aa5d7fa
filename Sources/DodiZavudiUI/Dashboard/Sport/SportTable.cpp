#include "DodiZavudiUI/Dashboard/Sport/SportTable.h"

#include "BramwickUI/Layout/WholePoints.h"
#include "BramwickUICore/Text/CSSFont.h"
#include "DodiZavudiKit/Layout/SportBlockLayout.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

#include <cmath>

namespace DodiZavudiUI {

using DodiZavudiKit::SportTableLayout;

const BramwickUI::EnvironmentKey<bool> sportTableFills{"sportTableFills", [] { return false; }};

namespace {

constexpr int textFlags = Qt::TextWordWrap;

// Where a cell's text goes inside its column's frame: padded, and clear of the gap to the next column.
QRectF textRect(const QRectF& frame, bool last)
{
    const QSizeF padding = SportTableLayout::cellPadding;
    const double gap = last ? 0 : SportTableLayout::columnGap;
    return {frame.left() + padding.width(), frame.top() + padding.height(),
            std::max(0.0, frame.width() - gap - 2 * padding.width()),
            std::max(0.0, frame.height() - SportTableStyle::hairlineWidth - 2 * padding.height())};
}

// One cell of the head line or of a body row, in its column's frame across the line.
void paintCell(QPainter& painter, const SportTable& table, const QRectF& frame, int column, const QString& text,
               bool header, bool record)
{
    const DashboardPalette palette = paletteOf(&table);
    painter.save();
    if (record) {
        painter.fillRect(frame, withOpacity(DashboardPalette::recordGold(), SportTableStyle::recordOpacity));
        if (column == 0)
            painter.fillRect(QRectF(frame.left(), frame.top(), SportTableStyle::recordBarWidth, frame.height()),
                             DashboardPalette::recordGold());
    }
    const qreal hairline = SportTableStyle::hairlineWidth;
    painter.fillRect(QRectF(frame.left(), frame.bottom() - hairline, frame.width(), hairline), palette.line);
    painter.setFont(SportTable::font(header));
    painter.setPen(header ? palette.muted : palette.text);
    const Qt::Alignment align = table.isTrailing(column) ? Qt::AlignRight : Qt::AlignLeft;
    painter.drawText(textRect(frame, table.isLast(column)), int(align | Qt::AlignVCenter) | textFlags, text);
    painter.restore();
}

class SportTableDelegate : public QStyledItemDelegate {
public:
    explicit SportTableDelegate(SportTable* table) : QStyledItemDelegate(table), m_table(table) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        paintCell(*painter, *m_table, m_table->columnFrame(index.column(), option.rect), index.column(),
                  index.data().toString(), false, m_table->isRecord(index.row()));
    }

private:
    SportTable* m_table;
};

// The head line, painted as a row in the head's font and colour; as tall as its texts need.
class SportTableHead : public QHeaderView {
public:
    explicit SportTableHead(SportTable* table) : QHeaderView(Qt::Horizontal, table), m_table(table) {}

    void setLineHeight(int height)
    {
        m_height = height;
        updateGeometry();
    }
    QSize sizeHint() const override { return {QHeaderView::sizeHint().width(), m_height}; }
    QSize minimumSizeHint() const override { return {0, m_height}; }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int section) const override
    {
        paintCell(*painter, *m_table, m_table->columnFrame(section, rect), section,
                  model()->headerData(section, Qt::Horizontal).toString(), true, false);
    }

private:
    SportTable* m_table;
    int m_height = 0;
};

} // namespace

SportTable::SportTable(DodiZavudiKit::SportBlock::Table table, QWidget* parent)
    : CardTableView(parent), m_table(std::move(table)),
      m_columns(SportTableLayout::columnCount(m_table.head, m_table.rows)),
      m_trailing(SportTableLayout::trailingColumns(m_table.rows, m_columns))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    useHead(new SportTableHead(this));
    horizontalHeader()->setVisible(m_table.head.has_value());
    TextTableModel::Table texts{m_table.head.value_or(QList<QString>()), m_table.rows, {}, {}, {}};
    for (qsizetype p = 0; p < m_table.rows.size(); ++p)
        texts.rowDescriptions.append(isRecord(int(p)) ? m_table.highlightLabel.value_or(QString()) : QString());
    m_model.setTable(std::move(texts));
    setModel(&m_model);
    setItemDelegate(new SportTableDelegate(this));
    setSelectionMode(QAbstractItemView::NoSelection);
}

QFont SportTable::font(bool header)
{
    return BramwickUICore::systemFont(SportTableStyle::textSize, header ? QFont::Medium : QFont::Normal);
}

int SportTable::lineHeight(const QList<QString>& cells, bool header, const QList<double>& widths)
{
    const QFontMetricsF metrics(font(header));
    double tallest = metrics.height();
    for (int j = 0; j < widths.size(); ++j) {
        const QString text = cells.value(j);
        const QRectF box = textRect(QRectF(0, 0, widths[j], 0), j + 1 >= widths.size());
        if (!text.isEmpty())
            tallest = std::max(
                tallest, metrics.boundingRect(QRectF(0, 0, std::max(box.width(), 1.0), 1e6), textFlags, text).height());
    }
    return int(std::ceil(tallest + 2 * SportTableLayout::cellPadding.height() + SportTableStyle::hairlineWidth));
}

QList<double> SportTable::columnWidths(double width) const
{
    if (width <= 0 || m_columns <= 0)
        return {};
    QList<double> content(qsizetype(m_columns), 0.0);
    const auto measure = [&](const QList<QString>& cells, bool header) {
        const QFontMetricsF metrics(font(header));
        for (qsizetype j = 0; j < cells.size() && j < content.size(); ++j)
            content[j] = std::max(content[j], std::ceil(metrics.horizontalAdvance(cells[j])));
    };
    if (m_table.head)
        measure(*m_table.head, true);
    for (const QList<QString>& row : m_table.rows)
        measure(row, false);
    for (qsizetype j = 0; j < content.size(); ++j)
        content[j] +=
            2 * SportTableLayout::cellPadding.width() + (j + 1 < content.size() ? SportTableLayout::columnGap : 0);
    return SportTableLayout::columnWidths(content, width, Environment::of(this).value(sportTableFills));
}

int SportTable::heightForWidth(int width) const
{
    const QList<double> widths = columnWidths(width);
    int height = m_table.head ? lineHeight(*m_table.head, true, widths) : 0;
    for (const QList<QString>& row : m_table.rows)
        height += lineHeight(row, false, widths);
    return height;
}

QSize SportTable::sizeHint() const
{
    const int width = BramwickUI::wholePoints(SportTableStyle::idealWidth);
    return {width, heightForWidth(width)};
}

void SportTable::resizeEvent(QResizeEvent* event)
{
    const QList<double> widths = columnWidths(width());
    setColumnWidths(widths);
    if (m_table.head)
        static_cast<SportTableHead*>(horizontalHeader())->setLineHeight(lineHeight(*m_table.head, true, widths));
    for (int r = 0; r < m_table.rows.size(); ++r)
        setRowHeight(r, lineHeight(m_table.rows[r], false, widths));
    CardTableView::resizeEvent(event);
}

} // namespace DodiZavudiUI
