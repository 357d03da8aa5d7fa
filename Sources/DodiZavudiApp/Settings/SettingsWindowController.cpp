/*
 * Makes the settings window on demand and brings it to the front. show() sets the section in the
 * model first, so a new window is built with the right page already selected, and calls make()
 * only if no window exists. make() nests SettingsWindow in SettingsRoot, that in the optional
 * wrapper and the result in the family window. Titles travel outwards from
 * SettingsWindow::titleChanged through SettingsRoot and the shared sink to the window.
 */
#include "DodiZavudiApp/Settings/SettingsWindowController.h"

#include "DodiZavudiApp/CoreModel.h"
#include "DodiZavudiApp/Settings/SettingsKeyboardClose.h"
#include "DodiZavudiApp/Settings/SettingsWindow.h"

#include "BramwickUI/Family/FamilySettingsWindow.h"
#include "BramwickUI/Family/FamilyWindowFront.h"

#include <QVBoxLayout>

namespace DodiZavudiApp {

namespace {

// The window's title, set from the root although the root is made before its window.
struct SettingsTitleSink {
    // Null until make() has the window, and null again once the window is destroyed; titles sent
    // at such times are dropped.
    QPointer<QWidget> window;
};

// Sets the title from the selected page and hands the update controller to the pages.
class SettingsRoot : public QWidget {
public:
    SettingsRoot(CoreModel& model, UpdateController* updates, std::function<void()> showSetup, SettingsHooks hooks,
                 std::function<void(const QString&)> setTitle)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        SettingsWindow::Options options;
        options.updates = updates;
        options.hooks = std::move(hooks);
        auto* content = new SettingsWindow(model, std::move(showSetup), std::move(options));
        layout->addWidget(content);
        connect(content, &SettingsWindow::titleChanged, this, [content, setTitle] { setTitle(content->title()); });
        setTitle(content->title());
    }
};

} // namespace

SettingsWindowController::SettingsWindowController(CoreModel& model, UpdateController* updates,
                                                   std::function<void()> showSetup, Wrap wrap, QObject* parent)
    : QObject(parent), m_model(model), m_updates(updates), m_showSetup(std::move(showSetup)), m_wrap(std::move(wrap))
{
}

// If the window is already gone the QPointer is null, and deleting null does nothing.
SettingsWindowController::~SettingsWindowController() { delete m_window; }

void SettingsWindowController::show(std::optional<DodiZavudiUI::SettingsSection> section)
{
    // Without a section the model keeps its current one, so the window opens at the page selected
    // last.
    if (section)
        m_model.setSettingsSection(*section);
    if (!m_window)
        m_window = make();
    BramwickUI::FamilyWindowFront::show(m_window);
}

QWidget* SettingsWindowController::make()
{
    auto sink = std::make_shared<SettingsTitleSink>();
    QWidget* root = new SettingsRoot(m_model, m_updates, m_showSetup, hooks, [sink](const QString& title) {
        if (sink->window)
            sink->window->setWindowTitle(title);
    });
    // Wrapping has to come before the window is made, because the window takes the wrapped widget
    // as its root. An empty function leaves the root as it is.
    if (m_wrap)
        root = m_wrap(root);
    QWidget* window = BramwickUI::FamilySettingsWindow::make(
        root, m_model.appName(), QStringLiteral("DodiZavudiSettings"), BramwickUI::FamilySettingsMetrics::minimum);
    // From here on titles reach the window. The root's connection shares ownership of the sink, so
    // it lives on after make() returns.
    sink->window = window;
    SettingsKeyboardClose::install(window);
    // The first title was set before the window existed.
    if (const auto* content = window->findChild<SettingsWindow*>())
        window->setWindowTitle(content->title());
    return window;
}

} // namespace DodiZavudiApp
