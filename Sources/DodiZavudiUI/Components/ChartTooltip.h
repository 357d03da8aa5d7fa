#pragma once

#include "BramwickUI/KitAccessible.h"
#include "DodiZavudiKit/Models/Chart/ChartView.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardPalette.h"

#include <QLayout>
#include <QWidget>

class QPainter;

namespace DodiZavudiUI {

// The plain tip box every tip shares: padded 7.2 above and below and 9.6 at the sides, on the panel
// colour in a radius-10 rectangle with a faint border; a floating one wraps at 266.8 and casts two shadows.
struct TipBoxStyle {
    static constexpr qreal paddingV = 7.2;
    static constexpr qreal paddingH = 9.6;
    static constexpr qreal radius = 10;
    static constexpr qreal borderWidth = 1;
    static constexpr double borderOpacity = 0.08;
    static constexpr qreal floatingMaxWidth = 266.8;
    // The drop shadow: blur and how far down it falls.
    static constexpr qreal dropBlur = 7;
    static constexpr qreal dropOffset = 4;
    static constexpr double dropOpacity = 0.18;
    // The spread shadow: inset from the box on every side, moved down and blurred.
    static constexpr qreal spreadInset = 16;
    static constexpr qreal spreadOffset = 14;
    static constexpr qreal spreadBlur = 11;
};

// A chart point's tip: the date over a grid of swatch, name and value.
struct ChartTooltipStyle {
    static constexpr qreal dateSize = 11.2;
    static constexpr qreal nameSize = 11.52;
    static constexpr qreal valueSize = 13.12;
    // Between the date and the first row.
    static constexpr qreal dateGap = 2.4;
    static constexpr qreal swatch = 7;
    static constexpr qreal columnSpacing = 6.4;
    static constexpr qreal minNameWidth = 72;
    // The narrowest tip of a chart point.
    static constexpr qreal pointMinWidth = 120;
};

// The texts of the floating tips: a heat-map cell's date over its lines, or one wrapped text.
struct FloatingTipTextStyle {
    static constexpr qreal dateSize = 11.2;
    static constexpr qreal lineSize = 11.84;
    // Above and below the text, inside the box's padding.
    static constexpr qreal marginV = 1;
    // Between the heat-map lines, and added below the date.
    static constexpr qreal lineGap = 2;
    static constexpr qreal dateGap = 2;
    // Between the lines of a wrapped text.
    static constexpr qreal wrappedLineSpacing = 2.4;
};

// The tip box's painting, shared by every tip.
namespace TipBoxLook {
void paint(QPainter& painter, const QRectF& box, const DashboardPalette& palette);
// The spread shadow behind a floating box: narrower than the box and mostly below it.
QRectF spreadShadowRect(const QRectF& box);
void paintFloatingShadows(QPainter& painter, const QRectF& box, const DashboardPalette& palette);
} // namespace TipBoxLook

// Any content in the plain tip box, at least minWidth wide; the chart that shows it places it.
class TipBox : public QWidget {
    Q_OBJECT

public:
    TipBox(QWidget* content, double minWidth, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Limits the one item's width: its ideal width up to maxWidth, and the height it needs at that width.
class MaxWidthLayout : public QLayout {
    Q_OBJECT

public:
    explicit MaxWidthLayout(double maxWidth, QWidget* parent = nullptr);
    ~MaxWidthLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return m_item ? 1 : 0; }
    QLayoutItem* itemAt(int index) const override { return index == 0 ? m_item : nullptr; }
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override { return sizeHint(); }
    void setGeometry(const QRect& rect) override;

private:
    double m_maxWidth;
    QLayoutItem* m_item = nullptr;
};

// A tip that floats above the page: content wrapped at 266.8, in the tip box with a drop shadow and a
// spread shadow, at its ideal size. The widget leaves room around the box for the shadows; it takes no
// clicks and stays out of the accessibility tree.
class FloatingTipBox : public QWidget, public BramwickUI::KitAccessible {
    Q_OBJECT

public:
    explicit FloatingTipBox(QWidget* content, QWidget* parent = nullptr);

    // Room for the shadows around the box.
    static QMargins shadowMargins();
    QRect boxRect() const;

    QAccessible::Role accessibleRole() const override { return QAccessible::ToolTip; }
    bool accessibleHidden() const override { return true; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The tip of one chart point: the date over one row per series (dot, name, value).
class ChartTooltip : public QWidget, public BramwickUI::KitAccessible {
    Q_OBJECT

public:
    struct Row {
        QString color;
        QString name;
        QString text;
    };

    explicit ChartTooltip(const DodiZavudiKit::ChartPoint& point, QWidget* parent = nullptr);
    ChartTooltip(QString date, QList<Row> rows, double minWidth, bool swatches, QWidget* parent = nullptr);

    // The box's size, and each row's cells (dot, name, value) within it.
    struct Geometry {
        QSizeF size;
        QList<QRectF> dots;
        QList<QRectF> names;
        QList<QRectF> values;
    };
    Geometry geometry() const;
    // The dot's colour; transparent when the row's colour does not parse.
    static QColor dotColor(const Row& row);

    QSize sizeHint() const override;
    QAccessible::Role accessibleRole() const override { return QAccessible::ToolTip; }
    bool accessibleHidden() const override { return true; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_date;
    QList<Row> m_rows;
    double m_minWidth;
    bool m_swatches;
};

// The tip of one heat-map cell, floating: the date over plain lines.
class HeatmapTooltip : public FloatingTipBox {
    Q_OBJECT

public:
    HeatmapTooltip(const QString& date, const QStringList& lines, QWidget* parent = nullptr);
};

// One wrapped text, floating.
class TextFloatingTooltip : public FloatingTipBox {
    Q_OBJECT

public:
    explicit TextFloatingTooltip(const QString& text, QWidget* parent = nullptr);
};

} // namespace DodiZavudiUI
