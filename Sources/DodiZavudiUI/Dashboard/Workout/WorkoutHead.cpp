/*
 * Builds a workout's header from nested layouts and rebuilds the parts that depend on its width.
 * The constructor makes the title row once and calls arrange(), which creates badges, hero grid,
 * rule and minor grid for the current column counts. Each resize stores the new width in m_width
 * and calls arrange() again, which does nothing while the counts stay the same. The step bar is
 * added separately, on the first show that finds step controls in the environment, and survives
 * the rebuilds.
 */
#include "DodiZavudiUI/Dashboard/Workout/WorkoutHead.h"

#include "BramwickUI/Layout/WholePoints.h"
#include "BramwickUI/Painting.h"
#include "BramwickUI/Resolve.h"
#include "BramwickUI/Text/TextRun.h"
#include "BramwickUICore/Text/CSSFont.h"
#include "DodiZavudiKit/Layout/WorkoutSportSymbol.h"
#include "DodiZavudiUI/Dashboard/Brand/FamilyColors.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"
#include "DodiZavudiUI/Dashboard/Workout/FittedLine.h"
#include "DodiZavudiUI/Dashboard/Workout/PaletteFill.h"
#include "DodiZavudiUI/Dashboard/Workout/WorkoutStepBar.h"
#include "Platform/SymbolImages.h"

#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <cmath>

namespace DodiZavudiUI {

using BramwickUICore::systemFont;
using DodiZavudiKit::WorkoutHeadLayout;
using DodiZavudiKit::WorkoutHeadView;

namespace {

using Style = WorkoutHeadStyle;
using BramwickUI::wholePoints;

// A minor figure's separator: the rule with its room on either side.
constexpr double separatorWidth = 2 * Style::ruleGap + Style::ruleWidth;

// Installs the layout on the owner, so the owner must not have one yet. Margins are cleared
// because the style's defaults would otherwise add to the spacing set here; callers that need
// margins set them afterwards.
QVBoxLayout* column(QWidget* owner, int spacing)
{
    auto* made = new QVBoxLayout(owner);
    made->setContentsMargins(0, 0, 0, 0);
    made->setSpacing(spacing);
    return made;
}

DashboardText* wrapping(const QString& text, double size, QFont::Weight weight, DashboardText::Role color)
{
    auto* made = new DashboardText(text, size, weight, color);
    made->setWordWrap(true);
    made->setSelectable(true);
    return made;
}

// The sport's symbol on its pale accent square.
class SportSymbolBox : public QWidget {
public:
    SportSymbolBox(QString symbol, double side) : m_symbol(std::move(symbol)), m_side(side)
    {
        // The widget takes whole points while painting uses the unrounded side, so layout
        // neighbours stay on whole positions.
        setFixedSize(BramwickUI::wholePoints(side), BramwickUI::wholePoints(side));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const DashboardPalette palette = paletteOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box(0, 0, m_side, m_side);
        BramwickUI::Painting::fill(painter, BramwickUI::Shape::rounded(Style::symbolRadiusShare * m_side), box,
                                   palette.accentSoft);
        // With a side of 46 the corner radius is 12.88 and the glyph 22.08; centred on 23, the
        // glyph starts at 11.96.
        const double glyph = Style::symbolGlyphShare * m_side;
        Platform::SymbolImages::paint(painter,
                                      QRectF(box.center() - QPointF(glyph / 2, glyph / 2), QSizeF(glyph, glyph)),
                                      m_symbol, QFont::Normal, palette.accent);
    }

private:
    QString m_symbol;
    double m_side;
};

// One badge: its pieces in a capsule, never compressed; read as the badge's plain text.
class BadgeView : public QWidget {
public:
    explicit BadgeView(const WorkoutHeadView::Badge& badge) : m_pieces(WorkoutHead::badgeText(badge))
    {
        setAccessibleName(badge.text());
        // With a fixed policy the layout gives the badge exactly its sizeHint(), so the text is
        // neither squeezed nor stretched.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    // Width comes from the pieces as paintEvent() will draw them, height from the regular font
    // alone. Both are rounded up so that a fraction of a point is not cut off.
    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(font(false));
        const QMarginsF& padding = Style::badgePadding;
        return QSize(int(std::ceil(textWidth() + (padding.left() + padding.right()))),
                     int(std::ceil(metrics.height() + (padding.top() + padding.bottom()))));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const DashboardPalette palette = paletteOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        BramwickUI::Painting::fill(painter, BramwickUI::Shape::capsule(), QRectF(rect()), palette.line);
        // The warning colour is resolved at paint time against this widget, like the palette, so a
        // repaint picks up the colours then in force.
        const QColor warning = BramwickUI::resolved(FamilyColors::warning(), this);
        double x = Style::badgePadding.left();
        // Centres the regular font's line in the height and goes down by its ascent. Strong pieces
        // share this baseline, so both weights stand on one line.
        const double baseline =
            (height() - QFontMetricsF(font(false)).height()) / 2 + QFontMetricsF(font(false)).ascent();
        for (const WorkoutHead::BadgePiece& piece : m_pieces) {
            painter.setPen(piece.strong ? warning : palette.text);
            BramwickUI::TextRun::draw(painter, font(piece.strong), QPointF(x, baseline), piece.text, false);
            // The blank is measured in the piece's own font, as in textWidth(). The two must
            // agree, or the drawn text would not fit the width that sizeHint() asked for.
            x += BramwickUI::TextRun::advance(font(piece.strong), piece.text + QLatin1Char(' '), false);
        }
    }

private:
    static QFont font(bool strong) { return systemFont(Style::badgeSize, strong ? QFont::DemiBold : QFont::Normal); }
    double textWidth() const
    {
        double width = 0;
        // Each piece but the last carries its following blank: two pieces measure as first, blank,
        // second, with no room left over at the end.
        for (qsizetype i = 0; i < m_pieces.size(); ++i)
            width += BramwickUI::TextRun::advance(
                font(m_pieces[i].strong),
                i + 1 < m_pieces.size() ? m_pieces[i].text + QLatin1Char(' ') : m_pieces[i].text, false);
        return width;
    }

    QList<WorkoutHead::BadgePiece> m_pieces;
};

// A hero figure: label, the value line shrinking before it is cut, and the detail.
QWidget* heroTile(const WorkoutHeadView::Tile& tile)
{
    auto* made = new PaletteFill(BramwickUI::Shape::rounded(Style::heroRadius), &DashboardPalette::line);
    // Ignoring the width hint lets the grid's equal stretches set the tile's width; otherwise a
    // long value would widen its column.
    made->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QVBoxLayout* stack = column(made, wholePoints(Style::heroLineSpacing));
    stack->setContentsMargins(wholePoints(Style::heroPadding));
    stack->addWidget(wrapping(tile.label, Style::heroLabelSize, QFont::Normal, &DashboardPalette::muted));
    // The value always comes first, then the unit and the trend arrow when present. All go into
    // one FittedLine, so they share a row.
    QList<FittedRun> runs{
        {tile.value, systemFont(Style::heroValueSize, QFont::Bold), &DashboardPalette::text, true, {}}};
    if (tile.unit)
        runs.append({*tile.unit, systemFont(Style::heroUnitSize, QFont::Normal), &DashboardPalette::muted, false, {}});
    if (tile.trend) {
        const bool up = *tile.trend == WorkoutHeadView::Tile::Trend::up;
        // The trend run has no text, only a symbol name in the last field; its direction picks
        // both the arrow and the colour.
        runs.append({{},
                     systemFont(Style::heroTrendSize, QFont::Bold),
                     up ? &DashboardPalette::accent : &DashboardPalette::danger,
                     false,
                     up
                     ? QStringLiteral("arrow.up")
                     : QStringLiteral("arrow.down")});
    }
    stack->addWidget(new FittedLine(runs, Style::heroMinScale, Style::heroRunSpacing));
    // The accessible name joins label, value, unit and detail with blanks, leaving out those that
    // are absent, so the tile reads as one phrase.
    QStringList spoken{tile.label, tile.value};
    if (tile.unit)
        spoken.append(*tile.unit);
    if (tile.detail) {
        stack->addWidget(wrapping(*tile.detail, Style::heroLabelSize, QFont::Normal, &DashboardPalette::muted));
        spoken.append(*tile.detail);
    }
    // Takes up spare height at the bottom, so a tile beside a taller one keeps its lines at the
    // top.
    stack->addStretch(1);
    made->setAccessibleName(spoken.join(QLatin1Char(' ')));
    return made;
}

QWidget* minorCell(const WorkoutHeadView::Minor& minor)
{
    auto* made = new QWidget;
    // As with the hero tiles, the width comes from the row's stretch and not from the text, which
    // keeps columns aligned from row to row.
    made->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QVBoxLayout* stack = column(made, wholePoints(Style::minorLineSpacing));
    stack->addWidget(new FittedLine(
        {{minor.label, systemFont(Style::minorLabelSize, QFont::Normal), &DashboardPalette::muted, false, {}}},
        Style::minorMinScale, 0));
    stack->addWidget(new FittedLine(
        {{minor.value, systemFont(Style::minorValueSize, QFont::DemiBold), &DashboardPalette::text, true, {}}},
        Style::minorMinScale, 0));
    made->setAccessibleName(minor.label + QLatin1Char(' ') + minor.value);
    return made;
}

// A clear cell: it keeps its column's share of the width and asks for no height.
QWidget* filler()
{
    auto* made = new QWidget;
    made->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    return made;
}

} // namespace

// Pieces come out in the order they are drawn: icon, strong part, rest. A badge with a bolt, no
// strong part and the rest "x" gives two pieces, neither strong. A badge with nothing to show
// gives an empty list. The blanks between pieces are not part of the text; BadgeView adds them.
QList<WorkoutHead::BadgePiece> WorkoutHead::badgeText(const WorkoutHeadView::Badge& badge)
{
    QList<BadgePiece> pieces;
    if (badge.icon) {
        switch (*badge.icon) {
        case WorkoutHeadView::Badge::Icon::medal:
            pieces.append({QStringLiteral("🏅"), false});
            break;
        case WorkoutHeadView::Badge::Icon::bolt:
            pieces.append({QStringLiteral("⚡"), false});
            break;
        case WorkoutHeadView::Badge::Icon::mountain:
            pieces.append({QStringLiteral("⛰"), false});
            break;
        }
    }
    if (badge.strong && !badge.strong->isEmpty())
        pieces.append({*badge.strong, true});
    if (!badge.rest.isEmpty())
        pieces.append({badge.rest, false});
    return pieces;
}

WorkoutHead::WorkoutHead(const QString& title, const std::optional<QString>& sport, const WorkoutHeadView& head,
                         bool inDaySection, bool showsMinor, QWidget* parent)
    : QWidget(parent), m_head(head), m_inDaySection(inDaySection), m_showsMinor(showsMinor)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_column = column(this, wholePoints(Style::spacing));
    m_column->setContentsMargins(0, 0, 0, wholePoints(Style::bottom));
    // The title row must exist before arrange(), which may insert the badges into it and counts on
    // it being the column's first item.
    m_column->addWidget(makeTitleRow(title, sport));
    arrange();
}

// Before the first resize this answers for the default in m_width, so the constructor can already
// build a full arrangement.
WorkoutHeadLayout::Columns WorkoutHead::columns() const { return WorkoutHeadLayout::columns(m_width); }

// The badge row is in one of two layouts; indexOf() gives -1 when it sits in the column instead.
// Without badges m_badgeRow is null and the answer is false.
bool WorkoutHead::badgesInTitleRow() const { return m_badgeRow && m_titleRow->indexOf(m_badgeRow) >= 0; }

QWidget* WorkoutHead::makeTitleRow(const QString& title, const std::optional<QString>& sport)
{
    auto* row = new QWidget;
    m_titleRow = new QHBoxLayout(row);
    m_titleRow->setContentsMargins(0, 0, 0, 0);
    m_titleRow->setSpacing(wholePoints(Style::titleRowSpacing));
    m_titleRow->addWidget(new SportSymbolBox(DodiZavudiKit::WorkoutSportSymbol::name(sport),
                                             m_inDaySection ? Style::daySymbolSide : Style::symbolSide));
    auto* texts = new QWidget;
    QVBoxLayout* stack = column(texts, wholePoints(Style::titleLineSpacing));
    stack->addWidget(
        wrapping(title, m_inDaySection ? Style::dayTitleSize : Style::titleSize, QFont::Bold, &DashboardPalette::text));
    QString spoken = title;
    if (!m_head.meta.isEmpty()) {
        stack->addWidget(wrapping(m_head.meta, Style::metaSize, QFont::Normal, &DashboardPalette::muted));
        spoken += QLatin1Char(' ') + m_head.meta;
    }
    // Title and meta line are read as one name on their shared container.
    texts->setAccessibleName(spoken);
    // The title keeps its width before the badges and the step bar.
    texts->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // This is the row's only stretch, so spare width goes to the texts and pushes badges and step
    // bar to the right edge.
    m_titleRow->addWidget(texts, 1);
    return row;
}

QWidget* WorkoutHead::makeBadgeRow() const
{
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(wholePoints(Style::badgeSpacing));
    for (const WorkoutHeadView::Badge& badge : m_head.badges)
        line->addWidget(new BadgeView(badge), 0, Qt::AlignVCenter);
    // The trailing stretch keeps the badges together at the left if the row is ever wider than
    // they are.
    line->addStretch(1);
    row->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return row;
}

QWidget* WorkoutHead::makeHeroGrid(qint64 columns) const
{
    auto* grid = new QWidget;
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(wholePoints(Style::heroSpacing));
    // With five tiles and a count of 4 the chunks hold 4 and 1 tiles, and the second row is
    // completed with three fillers.
    const QList<QList<WorkoutHeadView::Tile>> chunks = rows(m_head.hero, columns);
    for (int row = 0; row < chunks.size(); ++row)
        for (int place = 0; place < columns; ++place)
            layout->addWidget(place < chunks[row].size() ? heroTile(chunks[row][place]) : filler(), row, place);
    // Equal stretches give the columns the same width whatever their cells contain.
    for (int place = 0; place < columns; ++place)
        layout->setColumnStretch(place, 1);
    return grid;
}

QWidget* WorkoutHead::makeMinorGrid(qint64 columns) const
{
    auto* grid = new QWidget;
    QVBoxLayout* stack = column(grid, wholePoints(Style::minorRowSpacing));
    for (const QList<WorkoutHeadView::Minor>& chunk : rows(m_head.minor, columns)) {
        auto* line = new QHBoxLayout;
        line->setSpacing(0);
        // Runs over all columns, not just the chunk's figures, so a short last row keeps the same
        // column positions as the rows above it.
        for (qsizetype place = 0; place < columns; ++place) {
            // A rule is drawn only between two figures of the same row, never before the first or
            // beside a filler.
            if (place > 0 && place < chunk.size()) {
                auto* rule = new PaletteFill(BramwickUI::Shape::rectangle(), &DashboardPalette::line);
                rule->setFixedWidth(wholePoints(Style::ruleWidth));
                rule->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
                line->addSpacing(wholePoints(Style::ruleGap));
                line->addWidget(rule);
                line->addSpacing(wholePoints(Style::ruleGap));
            } else if (place > 0) {
                // Before a filler the same room is left blank: 10 + 1 + 10 = 21. Without it the
                // cells of a short row would be wider than those above.
                line->addSpacing(wholePoints(separatorWidth));
            }
            line->addWidget(place < chunk.size() ? minorCell(chunk[place]) : filler(), 1, Qt::AlignTop);
        }
        stack->addLayout(line);
    }
    return grid;
}

// Rebuilds the width-dependent parts from m_head. Comparing with m_arranged means that dragging a
// window edge costs nothing until a threshold is crossed; the first call goes through because
// m_arranged is still empty.
void WorkoutHead::arrange()
{
    const WorkoutHeadLayout::Columns wanted = columns();
    if (m_arranged == wanted)
        return;
    m_arranged = wanted;
    for (QWidget** part : {&m_badgeRow, &m_hero, &m_rule, &m_minor}) {
        // Deleting a widget also takes it out of its layout and deletes its children. Clearing the
        // pointer matters because a part that is not made again must read as absent, and the next
        // rebuild deletes these pointers once more.
        delete *part;
        *part = nullptr;
    }
    if (!m_head.badges.isEmpty()) {
        m_badgeRow = makeBadgeRow();
        // Index 1 in the column is directly below the title row. Index 2 in the title row follows
        // the symbol (0) and the texts (1), which puts the badges before the step bar even when
        // that was added earlier.
        if (wanted.badgesBelow)
            m_column->insertWidget(1, m_badgeRow, 0, Qt::AlignLeft);
        else
            m_titleRow->insertWidget(2, m_badgeRow, 0, Qt::AlignVCenter);
    }
    if (!m_head.hero.isEmpty()) {
        // The remaining parts are appended, which gives the right order only because the old ones
        // are already gone: hero grid, rule, minor grid.
        m_hero = makeHeroGrid(wanted.hero);
        m_column->addWidget(m_hero);
    }
    if (m_showsMinor && !m_head.minor.isEmpty()) {
        m_rule = new PaletteFill(BramwickUI::Shape::rectangle(), &DashboardPalette::line);
        m_rule->setFixedHeight(wholePoints(Style::ruleWidth));
        m_column->addWidget(m_rule);
        m_minor = makeMinorGrid(wanted.minor);
        m_column->addWidget(m_minor);
    }
}

void WorkoutHead::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The width is stored before arrange(), since columns() reads it from m_width.
    m_width = event->size().width();
    arrange();
}

void WorkoutHead::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The steps are in the environment only once the head sits on the workout page.
    if (m_stepBar || m_inDaySection)
        return;
    // If no controls are found m_stepBar stays null, and the next show looks again. Once made, the
    // bar is kept and the controls are not read a second time.
    if (const auto controls = Environment::of(this).value(workoutStepControls)) {
        m_stepBar = new WorkoutStepBar(*controls);
        m_titleRow->addWidget(m_stepBar);
    }
}

} // namespace DodiZavudiUI
