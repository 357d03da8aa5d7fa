#pragma once

#include "BramwickUI/ClickableControl.h"

#include <QScrollArea>

#include <optional>

class QVBoxLayout;

namespace BramwickUI {

class ArrowKeyGroup;

// A sidebar list with single selection by tag: sections with an optional title, and rows. The caller
// owns the selection: the list shows the tag it is given and reports the row the user picks; it never
// clears the selection itself. The rows are one Tab stop, entered at the selected row; the arrow keys
// move between rows and Space or Return picks one.
class FamilySidebarList : public QScrollArea {
    Q_OBJECT

public:
    explicit FamilySidebarList(QWidget* parent = nullptr);

    void addSection(const std::optional<QString>& title);
    void addRow(const QString& tag, QWidget* row);

    std::optional<QString> selection() const { return m_selection; }
    void setSelection(const std::optional<QString>& tag);
    QWidget* rowFor(const QString& tag) const;

Q_SIGNALS:
    // The user picked a row.
    void picked(const QString& tag);

private:
    QVBoxLayout* m_rows;
    ArrowKeyGroup* m_arrows;
    std::optional<QString> m_selection;
};

// One selectable row of the list, drawing the selection highlight behind the row's content.
class FamilySidebarListRow : public ClickableControl {
    Q_OBJECT

public:
    FamilySidebarListRow(const QString& tag, QWidget* content, QWidget* parent = nullptr);

    const QString& tag() const { return m_tag; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    QAccessible::Role accessibleRole() const override { return QAccessible::ListItem; }
    void addAccessibleState(QAccessible::State& state) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_tag;
    bool m_selected = false;
};

} // namespace BramwickUI
