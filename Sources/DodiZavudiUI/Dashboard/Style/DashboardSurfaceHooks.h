#pragma once

#include "DodiZavudiKit/Models/Chart/DashboardPageID.h"
#include "DodiZavudiKit/Models/Dashboard/DashboardView.h"

#include <QBrush>
#include <QColor>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace DodiZavudiKit {
class DashboardStore;
}

namespace DodiZavudiUI {

// How a host window reshapes the dashboard: its backgrounds, drag strip and card surface, and the
// pieces it builds itself. Every builder returns a new widget, except that the KPI strip's may hand
// back the strip shown, updated in place; an unset optional builder leaves the dashboard's own piece
// in place.
struct DashboardSurfaceHooks {
    // Without a fill of its own the card takes the palette's card colour at paint time, so it follows a
    // change of scheme or surface.
    using CardBuilder =
        std::function<QWidget*(QWidget* content, const std::optional<QColor>& fill, double cornerRadius)>;
    using PageColumnBuilder = std::function<QWidget*(QWidget* header, QWidget* content)>;
    using WidgetBoardBuilder = std::function<QWidget*(std::optional<DodiZavudiKit::DashboardPageID>)>;
    using HeaderControlsBuilder = std::function<QWidget*(
        DodiZavudiKit::DashboardStore&, const DodiZavudiKit::DashboardView&, std::function<void()> openCompare)>;
    // Given the strip shown now, none at first.
    using KPIStripBuilder = std::function<QWidget*(const QList<DodiZavudiKit::DashboardKPI>&, QWidget* shown)>;

    DashboardSurfaceHooks(bool dragStrip, std::optional<QBrush> pageFill, std::optional<QBrush> headerFill,
                          PageColumnBuilder makePageColumn, WidgetBoardBuilder makeWidgetBoard,
                          std::function<void()> onCustomize, HeaderControlsBuilder makeHeaderControls,
                          KPIStripBuilder makeKPIStrip, CardBuilder makeCard)
        : showsDragStrip(dragStrip), pageBackground(std::move(pageFill)), headerBackground(std::move(headerFill)),
          card(std::move(makeCard)), pageColumn(std::move(makePageColumn)), widgetBoard(std::move(makeWidgetBoard)),
          customize(std::move(onCustomize)), headerControls(std::move(makeHeaderControls)),
          kpiStrip(std::move(makeKPIStrip))
    {
    }

    bool showsDragStrip = true;
    std::optional<QBrush> pageBackground;
    std::optional<QBrush> headerBackground;
    CardBuilder card;
    PageColumnBuilder pageColumn;
    WidgetBoardBuilder widgetBoard;
    std::function<void()> customize;
    HeaderControlsBuilder headerControls;
    KPIStripBuilder kpiStrip;
    // Set by the host after construction: the page sits in the family window's chrome.
    bool familyPage = false;
    // What the host's header controls offer besides the answer's choices: equal keys keep the
    // controls built for the previous page, and their focus.
    QString headerControlsKey;
};

// The environment holds the hooks by pointer: closures have no equality of their own.
using SurfaceHooksRef = std::shared_ptr<const DashboardSurfaceHooks>;

// What the page body shows.
enum class DashboardContentMode { sections, editGrid, widgetBoard };

struct DashboardContentModes {
    static DashboardContentMode resolve(bool hasWidgetBoard, bool editing, bool hasEdit)
    {
        if (hasWidgetBoard)
            return DashboardContentMode::widgetBoard;
        return editing && hasEdit ? DashboardContentMode::editGrid : DashboardContentMode::sections;
    }
};

} // namespace DodiZavudiUI
