#pragma once

#include "DodiZavudiKit/Models/Chart/ChartView.h"
#include "DodiZavudiKit/Models/Training/ChartFocusView.h"
#include "DodiZavudiUI/Components/SpacedText.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace BramwickUI {
class ArrowKeyGroup;
}

namespace DodiZavudiUI {

class DashboardButton;

struct ChartTabBarStyle {
    // Between capsules, and between wrapped lines.
    static constexpr qreal spacing = 4.8;
};

// Capsule tabs in wrapping lines. The bar keeps no selection of its own: a pick shows once the caller
// passes the new selection back.
class ChartTabBar : public QWidget {
    Q_OBJECT

public:
    struct Item {
        QString id;
        QString label;
        bool operator==(const Item&) const = default;
    };
    using Select = std::function<void(const QString& id)>;

    ChartTabBar(QList<Item> items, std::optional<QString> selected, Select select, QWidget* parent = nullptr);
    ChartTabBar(const QList<DodiZavudiKit::ChartTab>& tabs, std::optional<QString> selected, Select select,
                QWidget* parent = nullptr);
    ChartTabBar(const QList<DodiZavudiKit::ChartFocusView::TabChoice>& choices, std::optional<QString> selected,
                Select select, QWidget* parent = nullptr);

    // Rebuilds the capsules only when the items change.
    void setItems(QList<Item> items, std::optional<QString> selected);
    const QList<Item>& items() const { return m_items; }
    const std::optional<QString>& selected() const { return m_selected; }
    DashboardButton* capsule(const QString& id) const;

private:
    QList<Item> m_items;
    std::optional<QString> m_selected;
    Select m_select;
    QList<DashboardButton*> m_capsules;
    // The capsules are one Tab stop, entered at the selected one and walked with the arrow keys.
    BramwickUI::ArrowKeyGroup* m_keys;
};

struct ChartFooterStyle {
    static constexpr qreal textSize = 11.84;
    static constexpr qreal itemSpacing = 17.6;
    static constexpr qreal lineSpacing = 5.6;
};

// The footer line of a chart: stats ("label: value extra") and plain texts, wrapping as a whole and
// within an item that is wider than the line.
class ChartFooter : public QWidget {
    Q_OBJECT

public:
    explicit ChartFooter(const QList<DodiZavudiKit::ChartFooterItem>& items, QWidget* parent = nullptr);

    void setItems(const QList<DodiZavudiKit::ChartFooterItem>& items);
    const QList<DodiZavudiKit::ChartFooterItem>& items() const { return m_items; }
    // An item's text as shown, without its colours.
    static QString plainText(const DodiZavudiKit::ChartFooterItem& item);

private:
    QList<DodiZavudiKit::ChartFooterItem> m_items;
};

struct EmptyNoteStyle {
    // Extra room between the lines, as a share of the text size.
    static constexpr double lineSpacingShare = 0.25;
};

// A muted note where data is missing, as wide as offered.
class EmptyNote : public SpacedText {
    Q_OBJECT

public:
    EmptyNote(const QString& text, double size, QWidget* parent = nullptr);
};

struct WeekdayStripStyle {
    static constexpr qreal cellSpacing = 9;
    static constexpr qreal minCellWidth = 28;
    static constexpr qreal capsuleHeight = 14;
    // Between the capsule and the label under it.
    static constexpr qreal labelGap = 4.8;
    static constexpr qreal labelSize = 9.92;
};

// The weekday strip under a chart: one capsule of its heat level per day, over the day's short label.
class WeekdayStrip : public QWidget {
    Q_OBJECT

public:
    explicit WeekdayStrip(const QList<DodiZavudiKit::ChartWeekdayCell>& cells, QWidget* parent = nullptr);

    void setCells(const QList<DodiZavudiKit::ChartWeekdayCell>& cells);
    const QList<DodiZavudiKit::ChartWeekdayCell>& cells() const { return m_cells; }

private:
    QList<DodiZavudiKit::ChartWeekdayCell> m_cells;
};

} // namespace DodiZavudiUI
