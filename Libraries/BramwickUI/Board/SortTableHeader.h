#pragma once

#include "BramwickUI/ClickableControl.h"

#include <functional>

class QMenu;

namespace BramwickUI {

// One header label: the title in upper case and, on a sortable column, the sort arrow, which keeps its
// place while the column is not the sort column. A sortable label is a plain button.
class SortHeaderCell : public ClickableControl {
    Q_OBJECT

public:
    SortHeaderCell(const QString& title, Qt::Alignment alignment, bool sortable, QWidget* parent = nullptr);
    void setSort(bool active, bool ascending, const QString& accessibleValue);
    bool isActive() const { return m_active; }
    QString arrowSymbol() const;

    QAccessible::Role accessibleRole() const override;
    QString accessibleValue() const override { return m_active ? m_value : QString(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
    Qt::Alignment m_alignment;
    bool m_sortable;
    bool m_active = false;
    bool m_ascending = false;
    QString m_value;
};

// The header row: its cells and dividers are placed by the table; it draws the rule below and offers
// the column menu when the table has a column layout.
class SortTableHeader : public QWidget {
    Q_OBJECT

public:
    static constexpr int labelHeight = 16;
    static constexpr int bottomSpace = 6;

    explicit SortTableHeader(QWidget* parent = nullptr);
    // Builds the column menu at the moment it opens; none means no menu.
    void setMenuBuilder(std::function<QMenu*(QWidget* parent)> build) { m_buildMenu = std::move(build); }
    QMenu* buildMenu(QWidget* parent) const { return m_buildMenu ? m_buildMenu(parent) : nullptr; }

    QSize sizeHint() const override { return QSize(200, labelHeight + bottomSpace + 1); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    std::function<QMenu*(QWidget*)> m_buildMenu;
};

} // namespace BramwickUI
