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

constexpr double separatorWidth = 21; // a 1 pt rule with 10 pt on either side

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
        setFixedSize(BramwickUI::wholePoints(side), BramwickUI::wholePoints(side));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const DashboardPalette palette = paletteOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box(0, 0, m_side, m_side);
        BramwickUI::Painting::fill(painter, BramwickUI::Shape::rounded(0.28 * m_side), box, palette.accentSoft);
        const double glyph = 0.48 * m_side;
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
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(font(false));
        return QSize(int(std::ceil(textWidth() + 20)), int(std::ceil(metrics.height() + 10)));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const DashboardPalette palette = paletteOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        BramwickUI::Painting::fill(painter, BramwickUI::Shape::capsule(), QRectF(rect()), palette.line);
        const QColor warning = BramwickUI::resolved(FamilyColors::warning(), this);
        double x = 10;
        const double baseline =
            (height() - QFontMetricsF(font(false)).height()) / 2 + QFontMetricsF(font(false)).ascent();
        for (const WorkoutHead::BadgePiece& piece : m_pieces) {
            painter.setPen(piece.strong ? warning : palette.text);
            BramwickUI::TextRun::draw(painter, font(piece.strong), QPointF(x, baseline), piece.text, false);
            x += BramwickUI::TextRun::advance(font(piece.strong), piece.text + QLatin1Char(' '), false);
        }
    }

private:
    static QFont font(bool strong) { return systemFont(12, strong ? QFont::DemiBold : QFont::Normal); }
    double textWidth() const
    {
        double width = 0;
        for (qsizetype i = 0; i < m_pieces.size(); ++i)
            width += BramwickUI::TextRun::advance(
                font(m_pieces[i].strong),
                i + 1 < m_pieces.size() ? m_pieces[i].text + QLatin1Char(' ') : m_pieces[i].text, false);
        return width;
    }

    QList<WorkoutHead::BadgePiece> m_pieces;
};

// A hero figure: label, the value line shrinking to 70 % before it is cut, and the detail.
QWidget* heroTile(const WorkoutHeadView::Tile& tile)
{
    auto* made = new PaletteFill(BramwickUI::Shape::rounded(12), &DashboardPalette::line);
    made->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QVBoxLayout* stack = column(made, 3);
    stack->setContentsMargins(12, 10, 12, 10);
    stack->addWidget(wrapping(tile.label, 11.5, QFont::Normal, &DashboardPalette::muted));
    QList<FittedRun> runs{{tile.value, systemFont(24, QFont::Bold), &DashboardPalette::text, true, {}}};
    if (tile.unit)
        runs.append({*tile.unit, systemFont(13, QFont::Normal), &DashboardPalette::muted, false, {}});
    if (tile.trend) {
        const bool up = *tile.trend == WorkoutHeadView::Tile::Trend::up;
        runs.append({{},
                     systemFont(12, QFont::Bold),
                     up ? &DashboardPalette::accent : &DashboardPalette::danger,
                     false,
                     up
                     ? QStringLiteral("arrow.up")
                     : QStringLiteral("arrow.down")});
    }
    stack->addWidget(new FittedLine(runs, 0.7, 3));
    QStringList spoken{tile.label, tile.value};
    if (tile.unit)
        spoken.append(*tile.unit);
    if (tile.detail) {
        stack->addWidget(wrapping(*tile.detail, 11.5, QFont::Normal, &DashboardPalette::muted));
        spoken.append(*tile.detail);
    }
    stack->addStretch(1);
    made->setAccessibleName(spoken.join(QLatin1Char(' ')));
    return made;
}

QWidget* minorCell(const WorkoutHeadView::Minor& minor)
{
    auto* made = new QWidget;
    made->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QVBoxLayout* stack = column(made, 2);
    stack->addWidget(
        new FittedLine({{minor.label, systemFont(11, QFont::Normal), &DashboardPalette::muted, false, {}}}, 0.8, 0));
    stack->addWidget(
        new FittedLine({{minor.value, systemFont(13.5, QFont::DemiBold), &DashboardPalette::text, true, {}}}, 0.8, 0));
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
    m_column = column(this, 10);
    m_column->setContentsMargins(0, 0, 0, 12);
    m_column->addWidget(makeTitleRow(title, sport));
    arrange();
}

WorkoutHeadLayout::Columns WorkoutHead::columns() const { return WorkoutHeadLayout::columns(m_width); }

bool WorkoutHead::badgesInTitleRow() const { return m_badgeRow && m_titleRow->indexOf(m_badgeRow) >= 0; }

QWidget* WorkoutHead::makeTitleRow(const QString& title, const std::optional<QString>& sport)
{
    auto* row = new QWidget;
    m_titleRow = new QHBoxLayout(row);
    m_titleRow->setContentsMargins(0, 0, 0, 0);
    m_titleRow->setSpacing(12);
    m_titleRow->addWidget(new SportSymbolBox(DodiZavudiKit::WorkoutSportSymbol::name(sport), m_inDaySection ? 36 : 46));
    auto* texts = new QWidget;
    QVBoxLayout* stack = column(texts, 2);
    stack->addWidget(wrapping(title, m_inDaySection ? 15 : 20, QFont::Bold, &DashboardPalette::text));
    QString spoken = title;
    if (!m_head.meta.isEmpty()) {
        stack->addWidget(wrapping(m_head.meta, 13, QFont::Normal, &DashboardPalette::muted));
        spoken += QLatin1Char(' ') + m_head.meta;
    }
    texts->setAccessibleName(spoken);
    // The title keeps its width before the badges and the step bar.
    texts->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_titleRow->addWidget(texts, 1);
    return row;
}

QWidget* WorkoutHead::makeBadgeRow() const
{
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    for (const WorkoutHeadView::Badge& badge : m_head.badges)
        line->addWidget(new BadgeView(badge), 0, Qt::AlignVCenter);
    line->addStretch(1);
    row->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return row;
}

QWidget* WorkoutHead::makeHeroGrid(qint64 columns) const
{
    auto* grid = new QWidget;
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    const QList<QList<WorkoutHeadView::Tile>> chunks = rows(m_head.hero, columns);
    for (int row = 0; row < chunks.size(); ++row)
        for (int place = 0; place < columns; ++place)
            layout->addWidget(place < chunks[row].size() ? heroTile(chunks[row][place]) : filler(), row, place);
    for (int place = 0; place < columns; ++place)
        layout->setColumnStretch(place, 1);
    return grid;
}

QWidget* WorkoutHead::makeMinorGrid(qint64 columns) const
{
    auto* grid = new QWidget;
    QVBoxLayout* stack = column(grid, 10);
    for (const QList<WorkoutHeadView::Minor>& chunk : rows(m_head.minor, columns)) {
        auto* line = new QHBoxLayout;
        line->setSpacing(0);
        for (qsizetype place = 0; place < columns; ++place) {
            if (place > 0 && place < chunk.size()) {
                auto* rule = new PaletteFill(BramwickUI::Shape::rectangle(), &DashboardPalette::line);
                rule->setFixedWidth(1);
                rule->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
                line->addSpacing(10);
                line->addWidget(rule);
                line->addSpacing(10);
            } else if (place > 0) {
                line->addSpacing(BramwickUI::wholePoints(separatorWidth));
            }
            line->addWidget(place < chunk.size() ? minorCell(chunk[place]) : filler(), 1, Qt::AlignTop);
        }
        stack->addLayout(line);
    }
    return grid;
}

void WorkoutHead::arrange()
{
    const WorkoutHeadLayout::Columns wanted = columns();
    if (m_arranged == wanted)
        return;
    m_arranged = wanted;
    for (QWidget** part : {&m_badgeRow, &m_hero, &m_rule, &m_minor}) {
        delete *part;
        *part = nullptr;
    }
    if (!m_head.badges.isEmpty()) {
        m_badgeRow = makeBadgeRow();
        if (wanted.badgesBelow)
            m_column->insertWidget(1, m_badgeRow, 0, Qt::AlignLeft);
        else
            m_titleRow->insertWidget(2, m_badgeRow, 0, Qt::AlignVCenter);
    }
    if (!m_head.hero.isEmpty()) {
        m_hero = makeHeroGrid(wanted.hero);
        m_column->addWidget(m_hero);
    }
    if (m_showsMinor && !m_head.minor.isEmpty()) {
        m_rule = new PaletteFill(BramwickUI::Shape::rectangle(), &DashboardPalette::line);
        m_rule->setFixedHeight(1);
        m_column->addWidget(m_rule);
        m_minor = makeMinorGrid(wanted.minor);
        m_column->addWidget(m_minor);
    }
}

void WorkoutHead::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_width = event->size().width();
    arrange();
}

void WorkoutHead::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The steps are in the environment only once the head sits on the workout page.
    if (m_stepBar || m_inDaySection)
        return;
    if (const auto controls = Environment::of(this).value(workoutStepControls)) {
        m_stepBar = new WorkoutStepBar(*controls);
        m_titleRow->addWidget(m_stepBar);
    }
}

} // namespace DodiZavudiUI
