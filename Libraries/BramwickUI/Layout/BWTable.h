#pragma once

#include "BramwickUI/ClickableControl.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace BramwickUI {

class CSSText;

struct BWTableStyle {
    static constexpr qreal headerBottomPadding = 6;
    static constexpr qreal rowVerticalPadding = 6;
    static constexpr qreal rowHorizontalPadding = 4;
    static constexpr qreal hoverRadius = 6;
};

// One row of a table: its cells, highlighted under the pointer and clickable when the table is selectable.
class TableRowView : public ClickableControl {
    Q_OBJECT

public:
    TableRowView(const QString& id, QList<QWidget*> cells, bool selectable, QWidget* parent);

    const QString& id() const { return m_id; }
    const QList<QWidget*>& cells() const { return m_cells; }
    bool isSelectable() const { return m_selectable; }
    int cellHeight() const;
    void placeCells(const QList<qreal>& widths);

    QAccessible::Role accessibleRole() const override { return QAccessible::Row; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_id;
    QList<QWidget*> m_cells;
    bool m_selectable;
};

// A simple, non-sorting table: upper-case column titles, a rule and one row per item, with the width
// shared out by weight. A column without a weight is empty rather than read past the weights' end.
class BWTable : public QWidget {
    Q_OBJECT

public:
    using CellBuilder = std::function<QWidget*(qsizetype row, qsizetype column)>;

    BWTable(const QStringList& headers, std::optional<QList<qreal>> weights, QWidget* parent = nullptr);

    // Rows identified by their ids, in order. Selectable rows report clicks through rowSelected.
    void setRows(const QStringList& ids, const CellBuilder& cell, bool selectable);
    // A cell in the rows' own text style.
    static CSSText* cellText(const QString& text);

    const QList<TableRowView*>& rows() const { return m_rows; }
    const QList<CSSText*>& headerTexts() const { return m_headers; }
    QList<qreal> columnWidths() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void rowSelected(const QString& id);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void arrange();
    qreal headerHeight() const;
    // The top of the rule under the headers; the rows start one point below it.
    int ruleTop() const;

    QList<qreal> m_weights;
    QList<CSSText*> m_headers;
    QList<TableRowView*> m_rows;
};

} // namespace BramwickUI
