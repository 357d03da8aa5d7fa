/*
 * Arranges a sidebar and content columns in a horizontal splitter, where pane 0 is the sidebar and
 * pane i + 1 is column i. Widths are restored on construction, or set to the ideal sidebar width
 * at the first show when nothing was saved, and stored after an accepted drag or a toggle. The
 * install step puts the frame and its toolbar into a window. Whether the light is active follows
 * from the install flag, the user's preference and two system settings, and is published again
 * when one of them changes.
 */
#include "BramwickUI/Family/FamilySplitController.h"

#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/Environment.h"
#include "BramwickUI/Family/FamilyControls.h"
#include "BramwickUI/Family/FamilyLight.h"
#include "BramwickUI/Family/FamilyPreferences.h"
#include "BramwickUI/Family/LivingLight.h"
#include "BramwickUICore/Family/LivingLightState.h"
#include "Platform/Appearance.h"
#include "Platform/BundleInfo.h"
#include "Platform/Defaults.h"

#include <QMainWindow>
#include <QToolBar>
#include <QWidgetAction>

namespace BramwickUI {

FamilySplitStrings FamilySplitStrings::german() { return {QStringLiteral("Seitenleiste ein- oder ausblenden")}; }

QString FamilySplitController::sidebarToggleIdentifier()
{
    // Without the bundle entry the prefix is empty and the identifier is just the suffix.
    return Platform::BundleInfo::main().string(QStringLiteral("BramwickFamilyIdentifierPrefix")).value_or(QString()) +
                                               QStringLiteral(".family.toggleSidebar");
}

FamilySplitController::FamilySplitController(BramwickTokens::FamilyApp app, QWidget* sidebar,
                                             QList<FamilyColumn> columns, const QString& autosaveName, QWidget* parent)
    : QSplitter(Qt::Horizontal, parent), m_app(app), m_autosave(autosaveName), m_columns(std::move(columns))
{
    setHandleWidth(1);
    setChildrenCollapsible(false);
    sidebar->setMinimumWidth(sidebarMinWidth);
    sidebar->setMaximumWidth(sidebarMaxWidth);
    addWidget(sidebar);
    // The setting for one pane overrides the false given for the whole splitter, so the sidebar
    // can be dragged shut despite its minimum width. It needs the pane's index, so it follows
    // addWidget.
    setCollapsible(0, true);
    // The last column gives way first when the window resizes; the sidebar keeps its width longest.
    setStretchFactor(0, 0);
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        const FamilyColumn& column = m_columns[i];
        column.view->setMinimumWidth(column.minWidth);
        if (column.maxWidth)
            column.view->setMaximumWidth(*column.maxWidth);
        addWidget(column.view);
        setCollapsible(int(i + 1), column.collapsible);
        // With three columns, panes 0 to 3 get the factors 0, 1, 1 and 2.
        setStretchFactor(int(i + 1), i == m_columns.size() - 1 ? 2 : 1);
    }
    // Restored only after the panes are added, since saved sizes are matched to panes by index.
    // Saved data also stops showEvent from applying the ideal width.
    const auto saved = Platform::Defaults::standard().data(stateKey());
    m_needsIdealWidth = !saved;
    if (saved)
        restoreState(*saved);
    connect(this, &QSplitter::splitterMoved, this, &FamilySplitController::onMoved);
    connect(&FamilyPreferences::suite(), &Platform::Defaults::valueChanged, this, [this](const QString& key) {
        if (key == FamilyPreferences::livingLightKey)
            publishLight();
    });
    auto& appearance = Platform::Appearance::shared();
    connect(&appearance, &Platform::Appearance::reduceTransparencyChanged, this, &FamilySplitController::publishLight);
    connect(&appearance, &Platform::Appearance::highContrastChanged, this, &FamilySplitController::publishLight);
    // The install flag is still false here, so the panes start with the light off.
    publishLight();
}

QString FamilySplitController::stateKey() const { return QStringLiteral("splitter.") + m_autosave; }

bool FamilySplitController::isSidebarCollapsed() const { return sizes().value(0) == 0; }

// Trades width between the sidebar and the last column only, so columns between them keep theirs.
// Sizes of 220, 300, 500 become 0, 300, 720 and then 220, 300, 500 again. A sidebar closed at 260
// reopens at 220, as its old width is not kept.
void FamilySplitController::toggleFamilySidebar()
{
    QList<int> now = sizes();
    if (now.isEmpty())
        return;
    if (now[0] == 0) {
        now[0] = sidebarIdealWidth;
        now[now.size() - 1] = qMax(0, now.last() - sidebarIdealWidth);
    } else {
        now[now.size() - 1] += now[0];
        now[0] = 0;
    }
    setSizes(now);
    // Read back because setSizes fits the request to the panes' limits. It does not emit
    // splitterMoved either, so the new state is saved here by hand.
    m_lastSizes = sizes();
    saveState();
}

// Pane indexes count the sidebar but the veto's do not: for pane 2 it is asked about column 1. The
// veto can only forbid; a pane that is not collapsible stays so whatever it answers.
bool FamilySplitController::canCollapse(int paneIndex) const
{
    if (paneIndex < 0 || paneIndex >= count())
        return false;
    if (paneIndex > 0 && m_canCollapse && !m_canCollapse(paneIndex - 1))
        return false;
    return isCollapsible(paneIndex);
}

void FamilySplitController::onMoved()
{
    const QList<int> now = sizes();
    for (int i = 1; i < now.size(); ++i) {
        // A collapse the veto refuses is undone.
        if (now[i] == 0 && m_lastSizes.value(i) > 0 && !canCollapse(i)) {
            // No splitterMoved follows from setSizes, so this does not re-enter. Returning early
            // keeps the refused sizes out of m_lastSizes and the saved state.
            setSizes(m_lastSizes);
            return;
        }
    }
    m_lastSizes = now;
    saveState();
}

// The base method is named in full because this one hides it.
void FamilySplitController::saveState() { Platform::Defaults::standard().setData(stateKey(), QSplitter::saveState()); }

void FamilySplitController::showEvent(QShowEvent* event)
{
    QSplitter::showEvent(event);
    if (m_didApplyIdealWidth)
        return;
    // Set before the next test, so the width is considered at the first show only and later shows
    // leave the user's width alone.
    m_didApplyIdealWidth = true;
    if (!m_needsIdealWidth || isSidebarCollapsed())
        return;
    QList<int> now = sizes();
    // Negative when the sidebar is too narrow: at 180 it is -40, so the last column gives up 40
    // and the total stays the same.
    const int given = now[0] - sidebarIdealWidth;
    now[0] = sidebarIdealWidth;
    now[now.size() - 1] += given;
    setSizes(now);
    m_lastSizes = sizes();
}

bool FamilySplitController::lightActive() const
{
    const auto& appearance = Platform::Appearance::shared();
    return m_lightBehind &&
           BramwickUICore::LivingLightState::isActive(FamilyPreferences::livingLight(), appearance.reduceTransparency(),
                                                      appearance.highContrast());
}

void FamilySplitController::publishLight()
{
    Environment::install(this).set(EnvironmentKeys::familyLightActive, lightActive());
}

void FamilySplitController::install(QMainWindow* window, const QList<QAction*>& extraToolbarItems,
                                    const FamilySplitStrings& strings, bool light)
{
    // Taken before the central widget changes, because the new content's size limits can resize
    // the window.
    const QRect frame = window->geometry();
    m_lightBehind = light;
    // Must follow the flag, which lightActive reads.
    publishLight();
    if (light)
        window->setCentralWidget(familyLivingLight(this, m_app));
    else
        window->setCentralWidget(this);
    window->setGeometry(frame);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, tokenColor(BramwickTokens::FamilyTokens::surface, window));
    window->setPalette(palette);

    // A repeated install replaces the toolbar. The pointer is null on the first call, or once the
    // old window has destroyed its toolbar, and the delete then does nothing.
    delete m_toolbar;
    m_toolbar = new QToolBar(window);
    m_toolbar->setObjectName(m_autosave + QStringLiteral(".toolbar"));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The toolbar belongs to the window and may outlive this frame, so the action holds a guarded
    // pointer.
    QPointer<FamilySplitController> guard(this);
    m_toolbar->addAction(flatToolbarItem(
        sidebarToggleIdentifier(), QStringLiteral("sidebar.left"), strings.toggleSidebar,
                                                  [guard] {
                                                      if (guard)
                                                          guard->toggleFamilySidebar();
                                                  },
                                                  m_toolbar));
    auto* flexible = new QWidget;
    // Takes the free width and so pushes the caller's items to the far end.
    flexible->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_toolbar->addWidget(flexible);
    m_toolbar->addActions(extraToolbarItems);
    window->addToolBar(Qt::TopToolBarArea, m_toolbar);
}

QAction* FamilySplitController::flatToolbarItem(const QString& identifier, const QString& symbol, const QString& label,
                                                std::function<void()> action, QObject* parent)
{
    auto* item = new QWidgetAction(parent);
    item->setObjectName(identifier);
    item->setText(label);
    item->setToolTip(label);
    auto* button = new FamilyToolbarIconStyle(symbol, label);
    QObject::connect(button, &ClickableControl::clicked, item, [action = std::move(action)] {
        if (action)
            action();
    });
    // The action now owns the button and deletes it with itself.
    item->setDefaultWidget(button);
    return item;
}

} // namespace BramwickUI
