#include "DodiZavudiUI/Dashboard/Sport/SportTable.h"

#include "BramwickUICore/Text/CSSFont.h"
#include "DodiZavudiKit/Layout/SportBlockLayout.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"

#include <QPainter>

#include <cmath>

namespace DodiZavudiUI {

using DodiZavudiKit::SportTableLayout;

const BramwickUI::EnvironmentKey<bool> sportTableFills{"sportTableFills", [] { return false; }};

namespace {
constexpr int textFlags = Qt::TextWordWrap;
} // namespace

SportTableRow::SportTableRow(QList<QString> cells, bool header, bool record, QWidget* parent)
    : QWidget(parent), m_cells(std::move(cells)), m_header(header), m_record(record)
{
}

QFont SportTableRow::font(bool header)
{
    return BramwickUICore::systemFont(12.16, header ? QFont::Medium : QFont::Normal);
}

void SportTableRow::setColumns(QList<double> widths, QList<bool> trailing)
{
    m_widths = std::move(widths);
    m_trailing = std::move(trailing);
    update();
}

QRectF SportTableRow::textRect(int column) const
{
    double x = 0;
    for (int j = 0; j < column; ++j)
        x += m_widths.value(j);
    const double gap = column + 1 < m_widths.size() ? SportTableLayout::columnGap : 0;
    const double w = std::max(0.0, m_widths.value(column) - gap - 2 * SportTableLayout::cellPadding.width());
    return {x + SportTableLayout::cellPadding.width(), SportTableLayout::cellPadding.height(), w, 0};
}

QRect SportTableRow::columnRect(int column) const
{
    double x = 0;
    for (int j = 0; j < column; ++j)
        x += m_widths.value(j);
    return QRectF(x, 0, m_widths.value(column), height()).toRect();
}

int SportTableRow::heightForWidths() const
{
    const QFontMetricsF metrics(font(m_header));
    double tallest = metrics.height();
    for (int j = 0; j < m_widths.size(); ++j) {
        const QRectF box = textRect(j);
        const QString text = m_cells.value(j);
        if (!text.isEmpty())
            tallest = std::max(tallest, metrics.boundingRect(QRectF(0, 0, std::max(box.width(), 1.0), 1e6), textFlags, text).height());
    }
    return int(std::ceil(tallest + 2 * SportTableLayout::cellPadding.height() + 1));
}

void SportTableRow::paintEvent(QPaintEvent*)
{
    const DashboardPalette palette = paletteOf(this);
    QPainter painter(this);
    double total = 0;
    for (double w : m_widths)
        total += w;
    if (m_record) {
        painter.fillRect(QRectF(0, 0, total, height()), withOpacity(DashboardPalette::recordGold(), 0.14));
        painter.fillRect(QRectF(0, 0, 2, height()), DashboardPalette::recordGold());
    }
    painter.fillRect(QRectF(0, height() - 1, total, 1), palette.line);
    painter.setFont(font(m_header));
    painter.setPen(m_header ? palette.muted : palette.text);
    for (int j = 0; j < m_widths.size(); ++j) {
        QRectF box = textRect(j);
        box.setHeight(height() - 1 - 2 * SportTableLayout::cellPadding.height());
        const Qt::Alignment align = m_trailing.value(j) ? Qt::AlignRight : Qt::AlignLeft;
        painter.drawText(box, int(align | Qt::AlignVCenter) | textFlags, m_cells.value(j));
    }
}

SportTable::SportTable(DodiZavudiKit::SportBlock::Table table, QWidget* parent)
    : QWidget(parent)
    , m_table(std::move(table))
    , m_columns(SportTableLayout::columnCount(m_table.head, m_table.rows))
    , m_trailing(SportTableLayout::trailingColumns(m_table.rows, m_columns))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    TextTableModel::Table texts{m_table.head.value_or(QList<QString>()), m_table.rows, {}};
    if (m_table.head)
        m_rows.append(new SportTableRow(*m_table.head, true, false, this));
    for (qsizetype p = 0; p < m_table.rows.size(); ++p) {
        const bool record = m_table.highlight && *m_table.highlight == p;
        m_rows.append(new SportTableRow(m_table.rows[p], false, record, this));
        texts.rowDescriptions.append(record ? m_table.highlightLabel.value_or(QString()) : QString());
    }
    m_model.setTable(std::move(texts));
}

QRect SportTable::cellRect(Cell cell) const
{
    const int index = cell.row + (m_table.head ? 1 : 0);
    if (index < 0 || index >= m_rows.size())
        return {};
    const SportTableRow* row = m_rows[index];
    return row->columnRect(cell.column).translated(row->pos());
}

QList<double> SportTable::columnWidths(double width) const
{
    if (width <= 0 || m_columns <= 0)
        return {};
    QList<double> content(qsizetype(m_columns), 0.0);
    const auto measure = [&](const QList<QString>& cells, bool header) {
        const QFontMetricsF metrics(SportTableRow::font(header));
        for (qsizetype j = 0; j < cells.size() && j < content.size(); ++j)
            content[j] = std::max(content[j], std::ceil(metrics.horizontalAdvance(cells[j])));
    };
    if (m_table.head)
        measure(*m_table.head, true);
    for (const QList<QString>& row : m_table.rows)
        measure(row, false);
    for (qsizetype j = 0; j < content.size(); ++j)
        content[j] += 2 * SportTableLayout::cellPadding.width() + (j + 1 < content.size() ? SportTableLayout::columnGap : 0);
    return SportTableLayout::columnWidths(content, width, Environment::of(this).value(sportTableFills));
}

int SportTable::layOutRows(const QList<double>& widths, bool place)
{
    double total = 0;
    for (double w : widths)
        total += w;
    int y = 0;
    for (SportTableRow* row : m_rows) {
        row->setColumns(widths, m_trailing);
        const int h = row->heightForWidths();
        if (place)
            row->setGeometry(0, y, int(std::ceil(total)), h);
        y += h;
    }
    return y;
}

int SportTable::heightForWidth(int width) const
{
    // Measuring sets each row's columns as laying out would; the next layout sets them again.
    return const_cast<SportTable*>(this)->layOutRows(columnWidths(width), false);
}

QSize SportTable::sizeHint() const { return {320, heightForWidth(320)}; }

void SportTable::resizeEvent(QResizeEvent*) { layOutRows(columnWidths(width()), true); }

} // namespace DodiZavudiUI
