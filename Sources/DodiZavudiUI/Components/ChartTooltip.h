#pragma once

#include "BramwickUI/KitAccessible.h"
#include "DodiZavudiKit/Models/Chart/ChartView.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardPalette.h"

#include <QLayout>
#include <QWidget>

class QPainter;

namespace DodiZavudiUI {

// The plain tip box: padded 7.2 above and below and 9.6 at the sides, on the panel colour in a
// radius-10 rectangle with a faint border. Metrics and painting are shared by every tip.
namespace TipBoxLook {
constexpr double paddingV = 7.2;
constexpr double paddingH = 9.6;
constexpr double radius = 10;
constexpr double floatingMaxWidth = 266.8;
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
