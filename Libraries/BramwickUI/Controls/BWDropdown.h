#pragma once

#include "BramwickUI/ClickableControl.h"
#include "BramwickUICore/Text/CSSFont.h"

#include <QList>
#include <QVariant>

class QActionGroup;
class QMenu;

namespace BramwickUI {

struct BWDropdownOption {
    QVariant value;
    QString label;
};

struct BWDropdownStyle {
    static BramwickUICore::CSSFont css() { return {12.5, QFont::Medium, 1.5}; }
    static constexpr qreal chevronSize = 9;
    static constexpr qreal spacing = 8;
    static constexpr qreal horizontalPadding = 10;
    static constexpr qreal verticalPadding = 5;
    static constexpr qreal radius = 8;
    static constexpr double hoverFillFactor = 2.2;
};

// A compact single-choice picker: a rounded field with the chosen label and a double chevron that opens
// a menu of every option, the chosen one checked. It takes its ideal width, at least minWidth.
class BWDropdown : public ClickableControl {
    Q_OBJECT

public:
    BWDropdown(const QString& label, const QList<BWDropdownOption>& options, const QVariant& selection, qreal minWidth,
               QWidget* parent = nullptr);

    QVariant selection() const { return m_selection; }
    void setSelection(const QVariant& value);
    // The label of the first option with the selected value; empty when none has it.
    static QString current(const QList<BWDropdownOption>& options, const QVariant& selection);
    QString current() const { return current(m_options, m_selection); }
    // The menu as it opens now: one checkable row per option, in the dropdown's one exclusive group.
    QMenu* menu();
    const QActionGroup* group() const { return m_group; }

    QSize sizeHint() const override;
    QAccessible::Role accessibleRole() const override { return QAccessible::ComboBox; }
    QString accessibleValue() const override { return current(); }

Q_SIGNALS:
    void selectionChanged(const QVariant& value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<BWDropdownOption> m_options;
    QVariant m_selection;
    qreal m_minWidth;
    QMenu* m_menu;
    QActionGroup* m_group;
};

} // namespace BramwickUI
