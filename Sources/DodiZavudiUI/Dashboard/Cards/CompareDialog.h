#pragma once

#include "BramwickUI/KitAccessible.h"
#include "DodiZavudiKit/Models/Dashboard/CompareDraft.h"

#include <QMarginsF>
#include <QWidget>

#include <functional>

namespace DodiZavudiKit {
class DashboardStore;
}

namespace DodiZavudiUI {

class DashboardButton;
class DashboardText;
class DayField;

struct RadioMarkStyle {
    static constexpr qreal size = 13;
    // Room around the mark for its focus ring.
    static constexpr qreal ringRoom = 4;
    static constexpr qreal borderWidth = 1;
    static constexpr qreal onBorderWidth = 1.5;
    static constexpr qreal dotSize = 6.5;
    static constexpr qreal ringWidth = 2;
    static constexpr double ringOpacity = 0.42;
};

// The dialog's look, its option rows' among it.
struct CompareDialogStyle {
    static constexpr qreal titleSize = 16;
    static constexpr qreal titleGap = 8;
    // The current period's panel and each option's.
    static constexpr qreal panelRadius = 9;
    static constexpr qreal panelBorderWidth = 1;
    static constexpr QMarginsF panelPadding{10, 8, 10, 8};
    static constexpr qreal textSize = 13.1;
    static constexpr qreal hintSize = 11.8;
    // Between an option's mark and its label.
    static constexpr qreal markGap = 9;
    static constexpr qreal optionSpacing = 6;
    static constexpr double disabledOpacity = 0.5;
    // Between the current period, the options and the day fields.
    static constexpr qreal sectionGap = 12;
    static constexpr qreal daySpacing = 10;
    static constexpr qreal errorSize = 12.2;
    static constexpr qreal errorGap = 8;
    static constexpr qreal buttonsGap = 16;
    static constexpr qreal buttonSpacing = 8;
};

// The radio mark of an option: a ring, with a dot while on, and the focus ring while focused from the
// keyboard.
class RadioMark : public QWidget {
    Q_OBJECT

public:
    explicit RadioMark(QWidget* parent = nullptr);
    void set(bool on, bool focused);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_on = false;
    bool m_focused = false;
};

// The options as one focus stop: the arrows move the choice to the nearest enabled option, wrapping,
// and are consumed whether or not the choice moved.
class CompareOptionGroup : public QWidget, public BramwickUI::KitAccessible {
    Q_OBJECT

public:
    CompareOptionGroup(const QList<DodiZavudiKit::DashboardCompare::Dialog::Option>& options,
                       std::function<void(DodiZavudiKit::CompareKind)> choose,
                       std::function<std::optional<DodiZavudiKit::CompareKind>(qint64)> neighbor,
                       QWidget* parent = nullptr);

    void show(DodiZavudiKit::CompareKind chosen);
    QWidget* row(DodiZavudiKit::CompareKind kind) const;

    // The options as one radio group.
    QAccessible::Role accessibleRole() const override { return QAccessible::Grouping; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QList<DodiZavudiKit::DashboardCompare::Dialog::Option> m_options;
    std::function<void(DodiZavudiKit::CompareKind)> m_choose;
    std::function<std::optional<DodiZavudiKit::CompareKind>(qint64)> m_neighbor;
    QList<QWidget*> m_rows;
    DodiZavudiKit::CompareKind m_chosen = DodiZavudiKit::CompareKind::previous;
};

// What the dashboard compares with: the current period, the core's options, two day fields and
// confirm. Only confirm hands the draft's request to the store.
class CompareDialog : public QWidget {
    Q_OBJECT

public:
    CompareDialog(DodiZavudiKit::DashboardStore& store, const DodiZavudiKit::DashboardCompare::Dialog& dialog,
                  DodiZavudiKit::CompareDraft draft, std::function<void()> onClose, QWidget* parent = nullptr);

    const DodiZavudiKit::CompareDraft& draft() const { return m_draft; }
    CompareOptionGroup* group() const { return m_group; }
    bool showsError() const;
    // Confirm applies only a valid draft whose kind the core offers.
    bool canApply() const;

    void choose(DodiZavudiKit::CompareKind kind);
    void apply();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();

    DodiZavudiKit::DashboardStore& m_store;
    DodiZavudiKit::CompareDraft m_draft;
    std::function<void()> m_onClose;
    CompareOptionGroup* m_group;
    DayField* m_from;
    DayField* m_to;
    DashboardText* m_error;
    DashboardButton* m_confirm;
    bool m_focusedOnce = false;
};

} // namespace DodiZavudiUI
