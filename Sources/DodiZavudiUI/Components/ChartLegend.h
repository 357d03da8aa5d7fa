#pragma once

#include "DodiZavudiKit/Models/Chart/ChartLegendItem.h"
#include "DodiZavudiKit/Models/Training/SportChartModels.h"

#include <QColor>
#include <QWidget>

#include <optional>

class QPainter;

namespace DodiZavudiUI {

struct ChartLegendStyle {
    static constexpr qreal textSize = 11.2;
    static constexpr qreal entrySpacing = 13.6;
    static constexpr qreal lineSpacing = 5.6;
    static constexpr qreal topMargin = 7;
    // Between a swatch and its name.
    static constexpr qreal markGap = 5.6;
    static constexpr double noteOpacity = 0.85;
    // The swatches: a line (or area) is a short bar, a bar a rounded block, a band a faint rounded block.
    static constexpr QSizeF lineMark{14, 2};
    static constexpr QSizeF barMark{13, 11};
    static constexpr QSizeF bandMark{14, 10};
    static constexpr double bandOpacity = 0.3;
    static constexpr qreal markRadius = 2;
    static constexpr qreal hollowLineWidth = 1.5;
};

// The swatch of one legend entry, centred in its frame.
struct LegendMark {
    DodiZavudiKit::ChartMarkKind kind = DodiZavudiKit::ChartMarkKind::line;
    QColor color;
    bool hollow = false;

    QSizeF frame() const;
    // The colour the swatch is filled or outlined with, its own opacity included.
    QColor drawnColor() const;
    void paint(QPainter& painter, const QPointF& center) const;
};

// The legend line under a chart: swatch and name per series in wrapping lines, then an optional note.
// Without entries it takes no space at all.
class ChartLegend : public QWidget {
    Q_OBJECT

public:
    enum class Style { standard, sport };
    struct Entry {
        QString name;
        QString color;
        DodiZavudiKit::ChartMarkKind kind = DodiZavudiKit::ChartMarkKind::line;
        bool operator==(const Entry&) const = default;
    };

    ChartLegend(const QList<DodiZavudiKit::ChartLegendItem>& items, std::optional<QString> note,
                QWidget* parent = nullptr);
    ChartLegend(const QList<DodiZavudiKit::SportChartView::LegendItem>& items, Style style, QWidget* parent = nullptr);
    explicit ChartLegend(const QList<DodiZavudiKit::GradeProfileView::LegendItem>& grade, QWidget* parent = nullptr);

    void setContent(QList<Entry> entries, std::optional<QString> note);
    const QList<Entry>& entries() const { return m_entries; }
    const std::optional<QString>& note() const { return m_note; }
    // The swatch an entry is drawn with in this legend's palette.
    LegendMark mark(int index) const;

private:
    ChartLegend(QList<Entry> entries, std::optional<QString> note, Style style, QWidget* parent);

    QList<Entry> m_entries;
    std::optional<QString> m_note;
    Style m_style;
};

} // namespace DodiZavudiUI
