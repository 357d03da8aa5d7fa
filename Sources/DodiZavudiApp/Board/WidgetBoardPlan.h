#pragma once

#include "BramwickUI/Board/OfferedTile.h"
#include "BramwickUICore/Board/TileLayout.h"
#include "DodiZavudiKit/Models/Dashboard/DashboardView.h"
#include "DodiZavudiKit/Models/Dashboard/WidgetView.h"

namespace DodiZavudiApp {

using BramwickUICore::TileLayout;
using DodiZavudiKit::DashboardPageID;
using DodiZavudiKit::WidgetPageLayout;
using DodiZavudiKit::WidgetView;

// The widget board's decisions: widgets as tiles, the stored page layout as the tile board's layout and
// back, what a tile shows, its menu and what a click opens.
struct WidgetBoardPlan {
    enum class Tile { small, dayBrief, training, section, placeholder };
    enum class MenuEntry { openTraining, openFocus, hide, customize };
    enum class Target { none, training, focus };

    // A large widget fills a row, a small one takes a column.
    static QList<BramwickUI::TileSpec> tiles(const QList<WidgetView>& widgets);

    // On the overview a hidden widget is off the overview: the tile board never sees it.
    static TileLayout read(DashboardPageID page, const WidgetPageLayout& stored);
    // On the overview a tile hidden on the board leaves the overview; the widgets already off it keep
    // their place at the end of the stored order.
    static WidgetPageLayout write(DashboardPageID page, const TileLayout& edited,
                                  const WidgetPageLayout& storedOverview);

    // Every "{n}" and then every "{total}" replaced literally by the decimal numbers.
    static QString columns(const QString& text, int n, int total);
    static QString allHiddenKey(DashboardPageID page);

    static Tile tile(const WidgetView& widget, const std::optional<DodiZavudiKit::DashboardView>& answer);
    // The answer's section the widget stands for, the first of its id.
    static std::optional<DodiZavudiKit::DashboardSectionView>
    section(const WidgetView& widget, const std::optional<DodiZavudiKit::DashboardView>& answer);
    static QList<MenuEntry> menu(const WidgetView& widget);
    // Nothing opens while the board is edited.
    static Target open(const WidgetView& widget, bool editing);
};

} // namespace DodiZavudiApp
