#pragma once

#include "BramwickTokens/FamilyApp.h"

#include <QList>
#include <QPointer>
#include <QSplitter>
#include <QToolBar>

#include <functional>
#include <optional>

class QAction;
class QMainWindow;

namespace BramwickUI {

struct FamilyColumn {
    QWidget* view = nullptr;
    int minWidth = 0;
    std::optional<int> maxWidth;
    bool collapsible = false;
};

struct FamilySplitStrings {
    QString toggleSidebar;

    static FamilySplitStrings german();
    bool operator==(const FamilySplitStrings&) const = default;
};

// The main-window frame of a family app: a collapsible sidebar (180 to 320 points, 220 on first use)
// and one or more content columns, divider positions kept under an autosave name, and an icon-only
// toolbar with the sidebar toggle, a flexible space and the caller's items. Installed with the light,
// the living light shines behind the whole window and every pane learns whether it does.
class FamilySplitController : public QSplitter {
    Q_OBJECT

public:
    static constexpr int sidebarMinWidth = 180;
    static constexpr int sidebarMaxWidth = 320;
    static constexpr int sidebarIdealWidth = 220;
    static QString sidebarToggleIdentifier();

    FamilySplitController(BramwickTokens::FamilyApp app, QWidget* sidebar, QList<FamilyColumn> columns,
                          const QString& autosaveName, QWidget* parent = nullptr);

    BramwickTokens::FamilyApp app() const { return m_app; }
    bool isSidebarCollapsed() const;
    void toggleFamilySidebar();
    // A veto on collapsing content column `index` (0 for the first) by dragging its divider.
    void setCanCollapseColumnByDrag(std::function<bool(int)> veto) { m_canCollapse = std::move(veto); }
    bool canCollapse(int paneIndex) const;

    // Makes the frame the window's content without moving or resizing the window. With `light`, the
    // living light of the app shines behind it.
    void install(QMainWindow* window, const QList<QAction*>& extraToolbarItems, const FamilySplitStrings& strings,
                 bool light);
    // Whether the panes see the light behind them.
    bool lightActive() const;

    // A flat icon button for a toolbar, with the label as tooltip and accessible name.
    static QAction* flatToolbarItem(const QString& identifier, const QString& symbol, const QString& label,
                                    std::function<void()> action, QObject* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString stateKey() const;
    void publishLight();
    void saveState();
    void onMoved();

    BramwickTokens::FamilyApp m_app;
    QString m_autosave;
    QList<FamilyColumn> m_columns;
    std::function<bool(int)> m_canCollapse;
    bool m_lightBehind = false;
    bool m_didApplyIdealWidth = false;
    bool m_needsIdealWidth = false;
    QList<int> m_lastSizes;
    QPointer<QToolBar> m_toolbar;
};

} // namespace BramwickUI
