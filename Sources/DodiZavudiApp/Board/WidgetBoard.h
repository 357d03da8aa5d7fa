#pragma once

#include "DodiZavudiApp/Board/WidgetBoardPlan.h"
#include "DodiZavudiUI/Components/DashboardHeaderControls.h"

#include <QPointer>
#include <QWidget>

class QMenu;

namespace BramwickUI {
class TileBoard;
}

namespace DodiZavudiKit {
class DashboardStore;
class WidgetBoardStore;
} // namespace DodiZavudiKit

namespace DodiZavudiApp {

class WidgetTile;

// A family page's widgets as the kit's editable tile board. The board keeps no state: it follows the
// widget-board store (widgets, page layouts, edit mode) and the dashboard store (texts, answer), and
// every layout change goes back through the widget-board store, which saves it to the core.
class WidgetBoard : public QWidget {
    Q_OBJECT

public:
    static constexpr qreal minTileWidth = 330;
    static constexpr qreal spacing = 16;

    WidgetBoard(DodiZavudiKit::WidgetBoardStore& store, DodiZavudiKit::DashboardStore& dashboard, DashboardPageID page,
                DodiZavudiUI::ShowSettings showSettings, QWidget* parent = nullptr);

    DashboardPageID page() const { return m_page; }
    // The host switched pages: the board shows that page's widgets.
    void setPage(DashboardPageID page);

    // The content of a tile the board has made, none for an id it has not shown.
    WidgetTile* tile(const QString& id) const { return m_tiles.value(id); }

    // The context menu of a widget, unshown; its actions run the entries.
    QMenu* menu(const WidgetView& widget, QWidget* parent);
    // Opens the widget's training or chart focus; nothing while editing.
    void open(const WidgetView& widget);

private:
    friend class WidgetTile;
    void rebuild();
    void refresh();
    QWidget* makeTile(const QString& id);
    QWidget* content(const WidgetView& widget);
    std::function<void()> opener(const WidgetView& widget);
    std::optional<WidgetView> widget(const QString& id) const;

    DodiZavudiKit::WidgetBoardStore& m_store;
    DodiZavudiKit::DashboardStore& m_dashboard;
    DashboardPageID m_page;
    DodiZavudiUI::ShowSettings m_showSettings;
    BramwickUI::TileBoard* m_board = nullptr;
    QHash<QString, QPointer<WidgetTile>> m_tiles;
};

// What one tile shows, kept across answers: it swaps its view only when its widget changes kind, and
// hands a small card its new figures and a section card a new answer's section in place.
class WidgetTile : public QWidget {
    Q_OBJECT

public:
    WidgetTile(WidgetBoard& board, QString id);

    void present(const std::optional<WidgetView>& widget);
    WidgetBoardPlan::Tile kind() const { return m_kind; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // The answer's figures given to the card shown, when it can take them; false when it cannot.
    bool presentInPlace(const WidgetView& widget);

    WidgetBoard& m_board;
    QString m_id;
    std::optional<WidgetView> m_widget;
    WidgetBoardPlan::Tile m_kind = WidgetBoardPlan::Tile::placeholder;
    QWidget* m_view = nullptr;
    // Its view is still to be made, as it lay below the window's fold when its page was built.
    bool m_viewWaits = false;
};

} // namespace DodiZavudiApp
