/*
 * Turns a list of sport blocks into widgets. SportBlocksView flattens the blocks with the current
 * choices and hands the items to a SportBlockStack, which arranges them in rows and makes a pills
 * view or a SportBlockItem for each. A section item nests another stack inside itself, so the
 * context with choice, select, section title and reserved pills travels down by copy. A pick
 * travels back up through select and leads to a rebuild from the flattening step on. A stack also
 * rebuilds itself when its width crosses the grid's limit.
 */
#include "DodiZavudiUI/Dashboard/Sport/SportBlocks.h"

#include "BramwickUI/Layout/WholePoints.h"
#include "DodiZavudiUI/Components/ChartCardParts.h"
#include "DodiZavudiUI/Components/ClearLayout.h"
#include "DodiZavudiUI/Dashboard/Sport/GradeProfile.h"
#include "DodiZavudiUI/Dashboard/Sport/SportChart.h"
#include "DodiZavudiUI/Dashboard/Sport/SportKpis.h"
#include "DodiZavudiUI/Dashboard/Sport/SportScatter.h"
#include "DodiZavudiUI/Dashboard/Sport/SportTable.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace DodiZavudiUI {

using DodiZavudiKit::SportBlock;
using DodiZavudiKit::SportBlockFlow;
using DodiZavudiKit::SportLayoutItem;
using DodiZavudiKit::SportPills;
using DodiZavudiKit::SportSectionGrid;

namespace {

// Installs the column as the owner's layout, so it may be called only once per widget. Margins and
// spacing start at 0, and callers add the gaps they need.
QVBoxLayout* columnOf(QWidget* owner)
{
    auto* column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

} // namespace

DodiZavudiKit::SportChoicePick SportChoiceMap::pick() const
{
    // The function refers to this map rather than a copy, so it sees later picks, and the map must
    // outlive it. An id without a pick gives none.
    return [this](const QString& id) { return m_picks.contains(id) ? std::optional(m_picks[id]) : std::nullopt; };
}

SportChoiceSelect SportChoiceMap::select()
{
    // Inserting replaces an earlier pick for the same id. Like pick, the function needs the map to
    // stay alive.
    return [this](const QString& id, const QString& option) { m_picks.insert(id, option); };
}

SportCard::SportCard(QWidget* content, QWidget* parent) : QWidget(parent)
{
    auto* column = columnOf(this);
    const QSizeF padding = SportSectionGrid::padding;
    column->setContentsMargins(BramwickUI::wholePoints(padding.width()), BramwickUI::wholePoints(padding.height()),
                               BramwickUI::wholePoints(padding.width()), BramwickUI::wholePoints(padding.height()));
    column->addWidget(content);
    // Keeps the content at the top when the card is stretched, for instance to the height of a
    // taller neighbour.
    column->addStretch(1);
}

void SportCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(paletteOf(this).well);
    painter.drawRoundedRect(QRectF(rect()), SportSectionGrid::cornerRadius, SportSectionGrid::cornerRadius);
}

QWidget* sportCard(QWidget* content) { return new SportCard(content); }

SportNoteText::SportNoteText(const QString& text, QWidget* parent)
    : DashboardText(text, SportBlocksStyle::noteSize, QFont::Normal, &DashboardPalette::text, parent)
{
}

SportPillsView::SportPillsView(const SportPills& pills, SportChoiceSelect select, QWidget* parent) : QWidget(parent)
{
    QList<ChartTabBar::Item> items;
    for (const auto& option : pills.options)
        items.append({option.id, option.label});
    auto* bar =
        new ChartTabBar(items, pills.selected,
                        [select = std::move(select), id = pills.id](const QString& option) { select(id, option); });
    columnOf(this)->addWidget(bar);
    setAccessibleName(pills.label);
}

SportBlockItem::SportBlockItem(const SportBlock& block, const SportBlockContext& context, QWidget* parent)
    : QWidget(parent)
{
    // Stays null for a block that matches none of the cases, which leaves this item an empty
    // widget.
    QWidget* view = nullptr;
    if (const auto* kpis = block.as<SportBlock::Kpis>())
        view = new SportKpis(kpis->items, kpis->more.value_or(QList<SportBlock::Kpi>()));
    else if (const auto* section = block.as<SportBlock::Section>())
        view = new SportSectionView(*section, context);
    else if (const auto* chart = block.as<DodiZavudiKit::SportChartView>())
        view = new SportChart(*chart);
    else if (const auto* line = block.as<SportBlock::Line>())
        view = new DashboardText(line->text, SportBlocksStyle::lineSize, QFont::Normal, &DashboardPalette::muted);
    else if (const auto* muted = block.as<SportBlock::Muted>())
        view = new DashboardText(muted->text, SportBlocksStyle::mutedSize, QFont::Normal, &DashboardPalette::text);
    else if (const auto* note = block.as<SportBlock::Note>())
        view = new SportNoteText(note->text);
    else if (const auto* table = block.as<SportBlock::Table>()) {
        view = new SportTable(*table);
        // The table takes the title of the section around it as its accessible name, as the
        // scatter and grade profile do through their constructors.
        view->setAccessibleName(context.sectionTitle.value_or(QString()));
    } else if (const auto* scatter = block.as<DodiZavudiKit::SportScatterView>())
        view = new SportScatter(*scatter, context.sectionTitle);
    else if (const auto* profile = block.as<DodiZavudiKit::GradeProfileView>())
        view = new GradeProfile(*profile, context.sectionTitle);
    // A choice never gets here: flattening put its pills and variant in its place.
    auto* column = columnOf(this);
    if (view)
        column->addWidget(view);
}

SportBlockStack::SportBlockStack(QList<SportLayoutItem> items, double leadingMargin, bool inSection,
                                 SportBlockContext context, QWidget* parent)
    : QWidget(parent), m_leadingMargin(leadingMargin), m_inSection(inSection), m_context(std::move(context)),
      m_column(columnOf(this))
{
    // Adds a placeholder row when the neighbouring card starts with pills and this stack doesn't.
    // If it has its own pills in front, the rows already match and nothing is added.
    if (m_context.reservedPills && (items.isEmpty() || !items.first().pills())) {
        items.prepend(SportLayoutItem{*m_context.reservedPills});
        m_reservedRow = true;
    }
    m_shown = std::move(items);
    // The first build may run before the real width is known; resizeEvent builds again if the
    // width calls for the other arrangement.
    build();
}

QList<QList<qint64>> SportBlockStack::rows() const
{
    // Inside a section, or when narrow, each item has a row to itself. Otherwise the grid decides
    // which items share one.
    if (m_inSection || !m_wide) {
        QList<QList<qint64>> single;
        for (qint64 i = 0; i < m_shown.size(); ++i)
            single.append(QList<qint64>{i});
        return single;
    }
    return SportSectionGrid::groups(m_shown, m_context.choice);
}

void SportBlockStack::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const bool wide = width() >= SportSectionGrid::minWidth;
    // Only crossing the limit causes a rebuild; other width changes are left to the layouts. A
    // section's stack ignores width because its rows don't depend on it.
    if (wide != m_wide && !m_inSection) {
        m_wide = wide;
        // Rebuilt after this resize, not inside the layout pass that sent it.
        QTimer::singleShot(0, this, &SportBlockStack::build);
    }
}

QWidget* SportBlockStack::itemView(qint64 index, const std::optional<SportPills>& reserved)
{
    const SportLayoutItem& item = m_shown[qsizetype(index)];
    if (const SportPills* pills = item.pills())
        return new SportPillsView(*pills, m_context.select);
    SportBlockContext context = m_context;
    // Overwrites the reserved pills this stack received, which were meant for its own first row
    // and must not reach nested stacks. A section passes the new value on to its inner stack.
    context.reservedPills = reserved;
    return new SportBlockItem(*item.block(), context);
}

void SportBlockStack::build()
{
    // Each build starts from scratch, and the row list is emptied with the column so that it holds
    // only the current rows.
    clearLayout(m_column);
    m_rowWidgets.clear();
    // Indexed by item, not by row, so a row looks up the gap of its first item.
    const QList<double> gaps = SportBlockFlow::gaps(m_shown, m_leadingMargin, m_inSection, m_context.choice);
    const QList<QList<qint64>> laid = rows();
    for (qsizetype r = 0; r < laid.size(); ++r) {
        const QList<qint64>& row = laid[r];
        auto* rowWidget = new QWidget;
        double top = 0;
        if (!row.isEmpty()) {
            // Two sections in successive rows are cards one above the other, so they get the
            // grid's spacing instead of the text flow's gap.
            const bool sectionAfterSection = !m_inSection && r > 0 &&
                                             SportSectionGrid::isSection(m_shown[qsizetype(laid[r - 1].last())]) &&
                                             SportSectionGrid::isSection(m_shown[qsizetype(row.first())]);
            top = sectionAfterSection ? SportSectionGrid::spacing : gaps.value(qsizetype(row.first()));
        }
        if (row.size() == 2) {
            auto* pair = new QHBoxLayout(rowWidget);
            pair->setContentsMargins(0, BramwickUI::wholePoints(top), 0, 0);
            pair->setSpacing(BramwickUI::wholePoints(SportSectionGrid::spacing));
            for (int k = 0; k < 2; ++k) {
                const SportLayoutItem& partner = m_shown[qsizetype(row[1 - k])];
                // Each side is told the pills its partner starts with, 1 - k being the other
                // index. If only the left section starts with pills, the right one's inner stack
                // reserves a hidden copy and the contents below line up. Equal stretch factors
                // share the width.
                pair->addWidget(sportCard(itemView(row[k], SportSectionGrid::leadingPills(partner, m_context.choice))),
                                1);
            }
            Environment::install(rowWidget).set(sportTableFills, true);
        } else {
            auto* single = columnOf(rowWidget);
            single->setContentsMargins(0, BramwickUI::wholePoints(top), 0, 0);
            for (const qint64 index : row) {
                QWidget* view = itemView(index, std::nullopt);
                // The placeholder was put in front, so it can only be item 0.
                if (index == 0 && m_reservedRow) {
                    // Keeps its height beside a partner whose first row is these pills, unseen and unread.
                    QSizePolicy policy = view->sizePolicy();
                    policy.setRetainSizeWhenHidden(true);
                    view->setSizePolicy(policy);
                    // Hidden by an explicit call, it stays hidden when its parent is shown.
                    view->hide();
                } else if (!m_inSection && SportSectionGrid::isSection(m_shown[qsizetype(index)])) {
                    // Top-level sections get a card here; a section nested in another one goes
                    // without.
                    view = sportCard(view);
                }
                single->addWidget(view);
            }
        }
        m_column->addWidget(rowWidget);
        m_rowWidgets.append(rowWidget);
    }
}

SportSectionView::SportSectionView(const SportBlock::Section& section, const SportBlockContext& context,
                                   QWidget* parent)
    : QWidget(parent)
{
    auto* column = columnOf(this);
    const bool titled = !section.title.isEmpty();
    if (titled) {
        column->addWidget(new CardTitle(section.title, SportBlocksStyle::sectionTitleSize));
    }
    const QList<SportLayoutItem> items = SportBlockFlow::items(section.body, context.choice);
    SportBlockContext inner = context;
    // Replaces any outer title, so blocks in an untitled section are not named after the section
    // around it.
    inner.sectionTitle = titled ? std::optional(section.title) : std::nullopt;
    column->addWidget(
        new SportBlockStack(items, titled ? DodiZavudiKit::SportBlockMargins::titleBottom : 0, true, inner));
    if (section.note) {
        auto* note = new SportNoteText(*section.note);
        // The note stands below the last item by that item's bottom margin or the note's own top
        // margin, whichever is larger. The two are not added, and without a bottom margin the
        // note's own applies.
        const double bottom =
            SportBlockFlow::bottom(items, true, context.choice).value_or(DodiZavudiKit::SportBlockMargins::noteTop);
        note->setContentsMargins(
            0, BramwickUI::wholePoints(std::max(DodiZavudiKit::SportBlockMargins::noteTop, bottom)), 0, 0);
        column->addWidget(note);
    }
}

SportBlocksView::SportBlocksView(QList<SportBlock> blocks, double leadingMargin, DodiZavudiKit::SportChoicePick choice,
                                 SportChoiceSelect select, SportPreviewHover, QWidget* parent)
    : QWidget(parent), m_blocks(std::move(blocks)), m_leadingMargin(leadingMargin), m_choice(std::move(choice)),
      m_select(std::move(select)), m_column(columnOf(this))
{
    build();
}

void SportBlocksView::build()
{
    clearLayout(m_column);
    // The choices are read again on each build, so a pick shows only if the owner's choice
    // function already returns it by then.
    const QList<SportLayoutItem> items = SportBlockFlow::items(m_blocks, m_choice);
    // A pick reaches the owner first; the list is drawn again after the click that made it.
    const SportChoiceSelect select = [this](const QString& id, const QString& option) {
        // Calling an empty std::function would throw, so an owner may leave it out.
        if (m_select)
            m_select(id, option);
        // Building at once would clear the column holding the pill bar whose click is still being
        // handled. With this view as context, the timer does nothing once the view is gone.
        QTimer::singleShot(0, this, &SportBlocksView::build);
    };
    m_column->addWidget(
        new SportBlockStack(items, m_leadingMargin, false, {std::nullopt, m_choice, select, std::nullopt}));
    // The last item's bottom margin becomes the column's own, or 0 if there is none.
    m_column->setContentsMargins(0, 0, 0,
                                 BramwickUI::wholePoints(SportBlockFlow::bottom(items, false, m_choice).value_or(0)));
}

} // namespace DodiZavudiUI
