#pragma once

#include "DodiZavudiKit/Layout/WorkoutSeriesGeometry.h"
#include "DodiZavudiKit/Models/Training/WorkoutSummaryView.h"

#include <QMarginsF>
#include <QWidget>

class QGridLayout;
class QHBoxLayout;
class QVBoxLayout;

namespace DodiZavudiUI {

struct WorkoutHeadStyle {
    // Between the head's rows, with room below them.
    static constexpr qreal spacing = 10;
    static constexpr qreal bottom = 12;
    // The title row: the symbol box, the title over the meta line; smaller in a day section.
    static constexpr qreal titleRowSpacing = 12;
    static constexpr double symbolSide = 46;
    static constexpr double daySymbolSide = 36;
    // The box's radius and its glyph, as shares of its side.
    static constexpr double symbolRadiusShare = 0.28;
    static constexpr double symbolGlyphShare = 0.48;
    static constexpr qreal titleSize = 20;
    static constexpr qreal dayTitleSize = 15;
    static constexpr qreal metaSize = 13;
    static constexpr qreal titleLineSpacing = 2;
    // Badges: capsules of small text with room around it, this far apart.
    static constexpr qreal badgeSize = 12;
    static constexpr QMarginsF badgePadding{10, 5, 10, 5};
    static constexpr qreal badgeSpacing = 8;
    // Hero tiles: label, the value line shrinking to a share before it is cut, and the detail.
    static constexpr qreal heroSpacing = 8;
    static constexpr qreal heroRadius = 12;
    static constexpr QMarginsF heroPadding{12, 10, 12, 10};
    static constexpr qreal heroLineSpacing = 3;
    static constexpr qreal heroLabelSize = 11.5;
    static constexpr qreal heroValueSize = 24;
    static constexpr qreal heroUnitSize = 13;
    static constexpr qreal heroTrendSize = 12;
    static constexpr double heroMinScale = 0.7;
    static constexpr double heroRunSpacing = 3;
    // Minor figures: label over value, shrinking to a share, in rows apart by a rule with room on both sides.
    static constexpr qreal minorRowSpacing = 10;
    static constexpr qreal minorLineSpacing = 2;
    static constexpr qreal minorLabelSize = 11;
    static constexpr qreal minorValueSize = 13.5;
    static constexpr double minorMinScale = 0.8;
    static constexpr qreal ruleWidth = 1;
    static constexpr qreal ruleGap = 10;
};

// The header of one workout: the sport symbol, title and meta line, the badges, and on the training
// page the newer and older steps; below it the hero figures and, when asked, the minor figures. The
// column counts follow the head's own measured width (700 until it is first measured); crossing 560
// switches them and crossing 700 moves the badges between the title row and a row of their own.
class WorkoutHead : public QWidget {
    Q_OBJECT

public:
    // One piece of a badge's text; pieces are shown one blank apart.
    struct BadgePiece {
        QString text;
        bool strong = false;
        bool operator==(const BadgePiece&) const = default;
    };

    WorkoutHead(const QString& title, const std::optional<QString>& sport, const DodiZavudiKit::WorkoutHeadView& head,
                bool inDaySection, bool showsMinor, QWidget* parent = nullptr);

    // Consecutive rows of `columns` elements (at least 1), the last one holding the remainder.
    template <class T> static QList<QList<T>> rows(const QList<T>& items, qint64 columns)
    {
        const qsizetype stride = qsizetype(std::max<qint64>(columns, 1));
        QList<QList<T>> made;
        for (qsizetype start = 0; start < items.size(); start += stride)
            made.append(items.mid(start, stride));
        return made;
    }
    // The icon's character, the strong part and the rest, each only when present and not empty.
    static QList<BadgePiece> badgeText(const DodiZavudiKit::WorkoutHeadView::Badge& badge);

    double measuredWidth() const { return m_width; }
    DodiZavudiKit::WorkoutHeadLayout::Columns columns() const;
    bool showsStepBar() const { return m_stepBar != nullptr; }
    // Whether the badges sit in the title row rather than below it; never without badges.
    bool badgesInTitleRow() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void arrange();
    QWidget* makeTitleRow(const QString& title, const std::optional<QString>& sport);
    QWidget* makeBadgeRow() const;
    QWidget* makeHeroGrid(qint64 columns) const;
    QWidget* makeMinorGrid(qint64 columns) const;

    DodiZavudiKit::WorkoutHeadView m_head;
    bool m_inDaySection;
    bool m_showsMinor;
    double m_width = DodiZavudiKit::WorkoutHeadLayout::badgesBesideMinWidth;
    std::optional<DodiZavudiKit::WorkoutHeadLayout::Columns> m_arranged;
    QVBoxLayout* m_column;
    QHBoxLayout* m_titleRow;
    QWidget* m_stepBar = nullptr;
    QWidget* m_badgeRow = nullptr;
    QWidget* m_hero = nullptr;
    QWidget* m_rule = nullptr;
    QWidget* m_minor = nullptr;
};

} // namespace DodiZavudiUI
