#pragma once

#include "BramwickUI/Layout/ItemListLayout.h"
#include <QList>
#include <QSizeF>

#include <functional>
#include <optional>

namespace DodiZavudiUI {

// Children in lines that wrap at the width; each line starts at the leading edge (or is centred in
// the width when asked), and children sit centred or bottom-aligned within their line.
class FlowLayout : public BramwickUI::ItemListLayout {
    Q_OBJECT

public:
    struct Line {
        QList<std::pair<int, QSizeF>> items;
        double width = 0;
        double height = 0;
    };
    // A child's size for an unspecified width (none) or a proposed width.
    using Measure = std::function<QSizeF(int index, std::optional<double> width)>;

    static QList<Line> arrange(std::optional<double> width, int count, double spacing, const Measure& measure);
    static QSizeF size(const QList<Line>& lines, std::optional<double> width, double lineSpacing);
    // Each child's frame, for lines laid out from the origin; with a width to centre in, each line is
    // centred in it.
    static QList<QRectF> frames(const QList<Line>& lines, int count, double spacing, double lineSpacing, bool centered,
                                std::optional<double> centreLinesIn = std::nullopt);

    FlowLayout(double spacing, double lineSpacing, bool centered, QWidget* parent = nullptr);

    // Centres each line horizontally in the layout's width.
    void setLinesCentered(bool centered);

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    int heightForWidth(int width) const override;
    Qt::Orientations expandingDirections() const override { return {}; }
    void setGeometry(const QRect& rect) override;

private:
    QList<QLayoutItem*> visibleItems() const;
    Measure measure(const QList<QLayoutItem*>& items) const;

    double m_spacing;
    double m_lineSpacing;
    bool m_centered;
    bool m_linesCentered = false;
};

// Rows of equal columns whose number follows the width; each row is as tall as its tallest child and
// its children take the row's height.
class EqualColumnsGrid : public BramwickUI::ItemListLayout {
    Q_OBJECT

public:
    struct Rows {
        int columns = 1;
        QList<double> heights;
        double columnWidth = 0;
    };
    using HeightAt = std::function<double(int index, double width)>;

    // Compared as doubles before any conversion, so huge or undefined counts cannot overflow.
    static int columns(double width, int count, double minimum, double spacing, std::optional<int> fixedColumns);
    static Rows rows(double width, int count, double minimum, double spacing, std::optional<int> fixedColumns,
                     const HeightAt& heightAt);

    EqualColumnsGrid(double minimum, double spacing, std::optional<int> fixedColumns, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    int heightForWidth(int width) const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    void setGeometry(const QRect& rect) override;

private:
    Rows rowsFor(double width) const;
    double height(const Rows& rows) const;

    double m_minimum;
    double m_spacing;
    std::optional<int> m_fixedColumns;
};

} // namespace DodiZavudiUI
