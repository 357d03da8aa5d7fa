/*
 * Shows one page's widgets on a tile board and keeps it in step with two stores. Widget, layout,
 * edit-mode and answer changes run refresh(), which feeds the existing board and then hands each
 * tile its current widget, while a page switch or new texts run rebuild(), which replaces the
 * board and its tiles. Edits made on the board travel the other way, through
 * WidgetBoardPlan::write() into the widget-board store. Each WidgetTile holds the view of one
 * widget and chooses between keeping it, updating it in place and replacing it with a new one from
 * content().
 */
#include "DodiZavudiApp/Board/WidgetBoard.h"

#include "DodiZavudiApp/Board/FamilyWidgetCard.h"

#include "BramwickUI/Board/TileBoard.h"
#include "BramwickUI/Layout/BelowTheFold.h"
#include "BramwickUI/StartTask.h"
#include "BramwickUI/TreeTabOrder.h"
#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiKit/Widgets/WidgetBoardStore.h"
#include "DodiZavudiUI/Dashboard/Cards/DayBriefWidget.h"
#include "DodiZavudiUI/Dashboard/Cards/SectionCard.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardCard.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"
#include "DodiZavudiUI/Dashboard/Summary/TrainingOverviewCard.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QVBoxLayout>

namespace DodiZavudiApp {

using DodiZavudiKit::DashboardStore;
using DodiZavudiKit::WidgetBoardStore;
using Tile = WidgetBoardPlan::Tile;

namespace {

// A large widget without anything to draw: its title over the no-data line.
QWidget* placeholder(const QString& title, const QString& noData)
{
    auto* stack = new QWidget;
    auto* column = new QVBoxLayout(stack);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(
        new DodiZavudiUI::DashboardText(title, 15, QFont::DemiBold, &DodiZavudiUI::DashboardPalette::text));
    column->addWidget(
        new DodiZavudiUI::DashboardText(noData, 13, QFont::Normal, &DodiZavudiUI::DashboardPalette::muted));
    return DodiZavudiUI::dashboardCard(stack, 16, 16.8, 14.4, std::nullopt, nullptr);
}

} // namespace

WidgetBoard::WidgetBoard(WidgetBoardStore& store, DashboardStore& dashboard, DashboardPageID page,
                         DodiZavudiUI::ShowSettings showSettings, QWidget* parent)
    : QWidget(parent), m_store(store), m_dashboard(dashboard), m_page(page), m_showSettings(std::move(showSettings))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The three signals share one slot that reads everything afresh, so the order in which they
    // arrive does not matter. With the board as context object the connections end when it is
    // destroyed, even if the store lives on.
    for (auto signal :
         {&WidgetBoardStore::widgetsChanged, &WidgetBoardStore::layoutChanged, &WidgetBoardStore::editingChanged})
        connect(&store, signal, this, [this] { refresh(); });
    connect(&dashboard, &DashboardStore::viewChanged, this, [this] { refresh(); });
    // New texts reach the tile board's own labels only through a new board.
    connect(&dashboard, &DashboardStore::messagesTableChanged, this, [this] { rebuild(); });
    // refresh() uses m_board without a check, so the constructor must not end before a board
    // exists.
    rebuild();
}

void WidgetBoard::setPage(DashboardPageID page)
{
    // Setting the page already shown would otherwise throw away the tiles and all their views.
    if (page == m_page)
        return;
    // Must be set first: rebuild() takes the widgets, the layout and the all-hidden text from
    // m_page.
    m_page = page;
    rebuild();
}

// Looks only among the widgets visible on the current page. An id that has left the page gives
// nullopt, which WidgetTile::present() takes as an order to drop its view.
std::optional<WidgetView> WidgetBoard::widget(const QString& id) const
{
    for (const WidgetView& widget : m_store.visibleWidgets(m_page))
        if (widget.id == id)
            return widget;
    return std::nullopt;
}

void WidgetBoard::rebuild()
{
    // On the first call m_board is null and the delete does nothing. Later it also takes the old
    // board out of the layout, so the addWidget() below leaves just one board there.
    delete m_board;
    m_tiles.clear();
    const auto text = [this](const QString& key) { return m_dashboard.text(key); };
    const QString columns = text(QStringLiteral("macos.widgets.tile.columns"));
    BramwickUI::TileLabels labels{
        text(QStringLiteral("macos.widgets.tile.hidden")),
             text(QStringLiteral("macos.widgets.tile.hide")),
                  text(QStringLiteral("macos.widgets.tile.show")),
                       text(QStringLiteral("macos.widgets.tile.drag")), text(WidgetBoardPlan::allHiddenKey(m_page)),
                            text(QStringLiteral("macos.widgets.tile.resize")),
                                 [columns](int n, int total) { return WidgetBoardPlan::columns(columns, n, total); },
                       };
    m_board = new BramwickUI::TileBoard(
        WidgetBoardPlan::tiles(m_store.visibleWidgets(m_page)),
        WidgetBoardPlan::read(m_page, m_store.pageLayout(m_page)), m_store.editing(), minTileWidth, spacing, labels,
        true, true, [this](const QString& id) { return makeTile(id); }, this);
    // The stored overview layout is passed for every page, but write() reads it only on the
    // overview, where the edited layout lacks the widgets that were off the page.
    connect(m_board, &BramwickUI::TileBoard::tileLayoutEdited, this, [this](const TileLayout& edited) {
        m_store.setPageLayout(m_page,
                              WidgetBoardPlan::write(m_page, edited, m_store.pageLayout(DashboardPageID::overview)));
    });
    layout()->addWidget(m_board);
}

// Changes the board in place instead of making a new one, so that tiles can keep their views when
// little or nothing about them has changed.
void WidgetBoard::refresh()
{
    m_board->setTiles(WidgetBoardPlan::tiles(m_store.visibleWidgets(m_page)));
    m_board->setTileLayout(WidgetBoardPlan::read(m_page, m_store.pageLayout(m_page)));
    m_board->setEditing(m_store.editing());
    // Entries stay in m_tiles after a widget leaves the page. The QPointer turns null once its
    // tile is destroyed, hence the check; a tile that still exists but whose id is no longer
    // visible gets nullopt and empties itself.
    for (auto it = m_tiles.cbegin(); it != m_tiles.cend(); ++it)
        if (it.value())
            it.value()->present(widget(it.key()));
}

// Called by the tile board for an id. A second tile for the same id takes over the entry in
// m_tiles, so refresh() and tile() reach the newest one.
QWidget* WidgetBoard::makeTile(const QString& id)
{
    auto* tile = new WidgetTile(*this, id);
    m_tiles.insert(id, tile);
    tile->present(widget(id));
    return tile;
}

QWidget* WidgetBoard::content(const WidgetView& widget)
{
    const QString noData = m_dashboard.text(QStringLiteral("macos.widgets.noData"));
    // The dereferences below rest on the plan's choice: it answers training only when
    // widget.training is set, and section only when the same answer holds the widget's section.
    switch (WidgetBoardPlan::tile(widget, m_dashboard.view())) {
    case Tile::small:
        return new FamilyWidgetCard(widget, noData, opener(widget));
    case Tile::training:
        return new DodiZavudiUI::TrainingOverviewCard(
            widget.title, *widget.training, m_dashboard.text(QStringLiteral("macos.training.latest")), opener(widget));
    case Tile::section:
        return new DodiZavudiUI::DashboardSectionCard(
            m_dashboard, *WidgetBoardPlan::section(widget, m_dashboard.view()), m_showSettings);
    case Tile::dayBrief:
        return new DodiZavudiUI::DayBriefWidget(m_dashboard, widget.briefDay.value_or(QString()), widget.title);
    case Tile::placeholder:
        break;
    }
    return placeholder(widget.title, noData);
}

// The widget is copied into the callback, so a card can call it after the store has replaced its
// list. Edit mode is read in open() at the click, not when the card is made.
std::function<void()> WidgetBoard::opener(const WidgetView& widget)
{
    return [this, widget] { open(widget); };
}

QMenu* WidgetBoard::menu(const WidgetView& widget, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    for (const WidgetBoardPlan::MenuEntry entry : WidgetBoardPlan::menu(widget)) {
        switch (entry) {
        case WidgetBoardPlan::MenuEntry::openTraining:
        // Both entries run the same action, since open() works out the target from the widget
        // itself; only the caption differs.
        case WidgetBoardPlan::MenuEntry::openFocus: {
            const bool training = entry == WidgetBoardPlan::MenuEntry::openTraining;
            menu->addAction(m_dashboard.text(training                  ? QStringLiteral("macos.widgets.openTraining")
                                                                       : QStringLiteral("macos.widgets.openFocus")),
                                             this, [this, widget] { open(widget); });
            break;
        }
        case WidgetBoardPlan::MenuEntry::hide:
            // The id is fixed when the menu is made, but m_page is read when the entry is chosen.
            menu->addAction(m_dashboard.text(QStringLiteral("macos.widgets.hide")), this,
                                             [this, id = widget.id] { m_store.hide(id, m_page); });
            break;
        case WidgetBoardPlan::MenuEntry::customize:
            menu->addAction(m_dashboard.text(QStringLiteral("macos.widgets.customizeMenu")), this,
                                             [this] { m_store.setEditing(true); });
            break;
        }
    }
    return menu;
}

void WidgetBoard::open(const WidgetView& widget)
{
    switch (WidgetBoardPlan::open(widget, m_store.editing())) {
    case WidgetBoardPlan::Target::training:
        BramwickUI::startTask(m_dashboard.openTraining(DodiZavudiKit::TrainingLevel::home()));
        break;
    case WidgetBoardPlan::Target::focus:
        // The plan answers focus only for a widget whose focus is set, so the dereference needs no
        // check here.
        BramwickUI::startTask(m_dashboard.focus().open(widget.focus->section, widget.focus->tab));
        break;
    case WidgetBoardPlan::Target::none:
        break;
    }
}

WidgetTile::WidgetTile(WidgetBoard& board, QString id) : m_board(board), m_id(std::move(id))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
}

void WidgetTile::present(const std::optional<WidgetView>& widget)
{
    // The kind depends on the answer as well as on the widget: an unchanged large widget turns
    // from placeholder to section once an answer with its section arrives.
    const Tile kind = widget ? WidgetBoardPlan::tile(*widget, m_board.m_dashboard.view()) : Tile::placeholder;
    // A view exists only while the tile has a widget, so widget is set inside this branch. The
    // section lives in the answer, not in the widget, and can therefore be new although the widget
    // compares equal.
    if (widget == m_widget && kind == m_kind && m_view) {
        if (auto* card = qobject_cast<DodiZavudiUI::DashboardSectionCard*>(m_view))
            if (const auto section = WidgetBoardPlan::section(*widget, m_board.m_dashboard.view());
                section && !(*section == card->section()))
                card->setSection(*section);
        return;
    }
    // Same kind, new figures: the card may take them itself. m_widget must still follow, as the
    // next comparison and the context menu read it.
    if (widget && kind == m_kind && presentInPlace(*widget)) {
        m_widget = widget;
        return;
    }
    m_widget = widget;
    m_kind = kind;
    // Later: the view may be inside its own event.
    if (m_view) {
        m_view->hide();
        m_view->deleteLater();
        m_view = nullptr;
    }
    // With a view already on its way a second request would put two views into the layout. If
    // widget A is followed by B during the wait, one view is made, for B.
    if (!widget || m_viewWaits)
        return;
    // Made from the widget the tile shows by then.
    m_viewWaits = true;
    BramwickUI::BelowTheFold::make(this, [this] {
        // Cleared before the early return, so that a tile emptied during the wait can ask for a
        // view again when a widget comes back.
        m_viewWaits = false;
        if (!m_widget)
            return;
        m_view = m_board.content(*m_widget);
        layout()->addWidget(m_view);
        // Shown now, not on the next turn, so that the tiles after it are placed below it before a paint.
        m_view->show();
        // Made late, the view's controls would otherwise come after those of later tiles in the
        // tab order.
        BramwickUI::followTreeInTabOrder(m_view);
    });
}

// Goes by the class of the view on show. With no view the casts give null and the result is false;
// day brief, section and placeholder views also end there, so a changed widget of those kinds gets
// a new view from present().
bool WidgetTile::presentInPlace(const WidgetView& widget)
{
    if (auto* card = qobject_cast<FamilyWidgetCard*>(m_view))
        return card->present(widget, m_board.opener(widget));
    if (auto* card = qobject_cast<DodiZavudiUI::TrainingOverviewCard*>(m_view))
        return widget.training && card->present(widget.title, *widget.training, m_board.opener(widget));
    return false;
}

void WidgetTile::contextMenuEvent(QContextMenuEvent* event)
{
    if (!m_widget)
        return;
    QMenu* menu = m_board.menu(*m_widget, this);
    // popup() returns at once, so the menu has to outlive this method and deletes itself on
    // closing. As the tile's child it goes with the tile at the latest.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

} // namespace DodiZavudiApp
