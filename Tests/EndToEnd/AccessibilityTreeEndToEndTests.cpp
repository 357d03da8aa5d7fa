#include "AccessibleTree.h"
#include "AppUnderProbe.h"
#include "PrivateSessionBus.h"

#include "TestSupport/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Node = AccessibleTree::Node;

QString text(const char* key) { return AppUnderProbe::pageName(QLatin1String(key)); }

bool hasNode(const AccessibleTree& tree, const QString& role, const QString& name)
{
    return !tree.find([&](const Node& node) { return node.role == role && node.name == name; }).isEmpty();
}

// Tables that give their cells.
void expectTables(const AccessibleTree& tree, const QString& step)
{
    const auto tables = tree.find([](const Node& node) { return node.role == u"table"; });
    EXPECT_FALSE(tables.isEmpty()) << step.toStdString() << "\n" << tree.printed().toStdString();
    for (const Node* table : tables) {
        ASSERT_TRUE(table->tableSize) << step.toStdString() << ": " << table->name.toStdString();
        EXPECT_GT(table->tableSize->first * table->tableSize->second, 0)
            << step.toStdString() << ": " << table->name.toStdString();
        EXPECT_FALSE(table->children.isEmpty()) << step.toStdString() << ": " << table->name.toStdString();
    }
}

// Charts that say more than their title.
void expectDescribedCharts(const AccessibleTree& tree, const QString& step)
{
    EXPECT_FALSE(
        tree.find([](const Node& node) { return node.role == u"chart" && !node.description.isEmpty(); }).isEmpty())
        << step.toStdString() << "\n"
        << tree.printed().toStdString();
}

// Asks the app to quit however the test ends, so that no app outlives a failed step.
class QuitsAtEnd {
public:
    explicit QuitsAtEnd(AppUnderProbe& app) : m_app(app) {}
    ~QuitsAtEnd() { m_app.quit(); }
    QuitsAtEnd(const QuitsAtEnd&) = delete;
    QuitsAtEnd& operator=(const QuitsAtEnd&) = delete;

private:
    AppUnderProbe& m_app;
};

// The app on a session bus of the test's own, read the way a screen reader reads it.
class AccessibilityTreeTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_bus.start()) << m_bus.output().toStdString(); }

    // The tree once the app settled, kept next to the screenshots for reading; every interactive
    // object in it has to have a name.
    AccessibleTree walk(const QString& step)
    {
        QThread::msleep(500);
        QString error;
        std::optional<AccessibleTree> tree = AccessibleTree::read(&error);
        EXPECT_TRUE(tree) << step.toStdString() << ": " << error.toStdString();
        if (!tree)
            return {};
        const QString folder = TestSupport::bundleDir() + QStringLiteral("/../renders/accessibility");
        QDir().mkpath(folder);
        QFile file(folder + u'/' + step + QStringLiteral(".txt"));
        if (file.open(QIODevice::WriteOnly))
            file.write(tree->printed().toUtf8());
        const QStringList unnamed = tree->unnamedControls();
        EXPECT_TRUE(unnamed.isEmpty()) << step.toStdString() << ": interactive objects without a name:\n"
                                       << unnamed.join(u'\n').toStdString() << "\n\n"
                                       << tree->printed().toStdString();
        return *tree;
    }

    bool press(const QString& role, const QString& name)
    {
        QString error;
        const bool pressed = AccessibleTree::press(role, name, &error);
        EXPECT_TRUE(pressed) << error.toStdString();
        return pressed;
    }

    PrivateSessionBus m_bus;
};

// Each sidebar page, a workout, a chart's focus view and every settings page.
TEST_F(AccessibilityTreeTest, EveryWindowReadsWithItsHeaderAndNamedControls)
{
    AppUnderProbe app(AppUnderProbe::Look::light);
    const QuitsAtEnd quits(app);
    ASSERT_TRUE(app.start()) << app.output().toStdString();
    ASSERT_TRUE(app.waitForDashboard()) << app.output().toStdString();

    const QString period = text("macos.dashboard.range");
    QString mainTitle;
    for (const AppUnderProbe::SidebarPage& page : AppUnderProbe::sidebarPages()) {
        ASSERT_TRUE(app.showPage(page)) << page.page;
        const AccessibleTree tree = walk(QLatin1String(page.page));
        ASSERT_EQ(tree.windows().size(), 1);
        EXPECT_EQ(tree.windows().first().role, QLatin1String("frame"));
        mainTitle = tree.windows().first().name;
        // The pinned header: its title, the seven periods (named by the period, or in a group that
        // is) and the fetch button.
        const QString title =
            page.page == QLatin1String("overview") ? text("main.dashboard.title") : text(page.nameKey);
        EXPECT_TRUE(hasNode(tree, QStringLiteral("heading"), title)) << page.page << "\n"
                                                                     << tree.printed().toStdString();
        int periods = 0;
        tree.visit([&](const Node& node, const QStringList& path) {
            const bool inGroup =
                path.size() > 1 && path[path.size() - 2].endsWith(QStringLiteral("\"%1\"").arg(period));
            periods += node.role == u"push button" && (inGroup || node.name.startsWith(period + QStringLiteral(": ")));
        });
        EXPECT_EQ(periods, 7) << page.page << "\n" << tree.printed().toStdString();
        EXPECT_TRUE(hasNode(tree, QStringLiteral("push button"), text("health.sync"))) << page.page;
        EXPECT_TRUE(tree.find([](const Node& node) { return node.description == u"heading"; }).isEmpty()) << page.page;
        // The overview's day table.
        if (page.page == QLatin1String("overview"))
            expectTables(tree, QLatin1String(page.page));
    }

    // A workout, opened from the workout page's list as a screen reader's user opens it.
    ASSERT_TRUE(app.showPage(AppUnderProbe::sidebarPages().last()));
    const AccessibleTree workouts = walk(QStringLiteral("workout-list"));
    const auto lists = workouts.find([](const Node& node) { return node.role == u"list" && !node.children.isEmpty(); });
    ASSERT_FALSE(lists.isEmpty()) << workouts.printed().toStdString();
    const Node& first = lists.first()->children.first();
    ASSERT_TRUE(press(first.role, first.name));
    QThread::msleep(1500);
    const AccessibleTree detail = walk(QStringLiteral("workout-detail"));
    expectTables(detail, QStringLiteral("workout-detail"));
    expectDescribedCharts(detail, QStringLiteral("workout-detail"));

    // A chart's focus view.
    ASSERT_TRUE(app.showPage(AppUnderProbe::sidebarPages().at(1)));
    const AccessibleTree sleep = walk(QStringLiteral("sleep-again"));
    expectDescribedCharts(sleep, QStringLiteral("sleep"));
    const auto details = sleep.find(
        [](const Node& node) { return node.role == u"push button" && node.name == text("health.focus.open"); });
    ASSERT_FALSE(details.isEmpty()) << sleep.printed().toStdString();
    ASSERT_TRUE(press(details.first()->role, details.first()->name));
    expectDescribedCharts(walk(QStringLiteral("focus-view")), QStringLiteral("focus-view"));
    ASSERT_TRUE(press(QStringLiteral("push button"), text("health.focus.close")));

    // The settings window, page by page through its sidebar; the app's menu and its shortcut open it.
    ASSERT_TRUE(app.focusWindow(QStringLiteral("DodiZavudiApp::MainWindow")));
    ASSERT_TRUE(app.pressKeys({QStringLiteral("ctrl+comma")}));
    QThread::msleep(1000);
    const AccessibleTree settings = walk(QStringLiteral("settings"));
    QStringList settingsPages;
    for (const Node& window : settings.windows())
        if (window.name != mainTitle)
            settings.visit([&](const Node& node, const QStringList& path) {
                if (node.role == u"list item" && path.first().endsWith(QStringLiteral("\"%1\"").arg(window.name)))
                    settingsPages.append(node.name);
            });
    EXPECT_GE(settingsPages.size(), 10) << settings.printed().toStdString();
    // The release notes above the pages: one group named by the title it shows.
    const QString whatsNew = text("macos.settings.whatsNew.title").section(u"{version}"_s, 0, 0);
    const auto notes =
        settings.find([&](const Node& node) { return node.role == u"panel" && node.name.startsWith(whatsNew); });
    ASSERT_EQ(notes.size(), 1) << settings.printed().toStdString();
    EXPECT_TRUE(hasNode(settings, QStringLiteral("label"), notes.first()->name)) << settings.printed().toStdString();
    const QString links = text("health.help.links");
    int linkGroups = 0;
    for (const QString& page : std::as_const(settingsPages)) {
        ASSERT_TRUE(press(QStringLiteral("list item"), page));
        const AccessibleTree tree = walk(QStringLiteral("settings-") + page);
        EXPECT_TRUE(std::any_of(tree.windows().begin(), tree.windows().end(),
                                [&](const Node& window) { return window.role == u"frame" && window.name == page; }))
            << page.toStdString() << "\n"
            << tree.printed().toStdString();
        // A help section's links are read as their group.
        for (const Node* group : tree.find([&](const Node& node) { return node.name == links; })) {
            EXPECT_EQ(group->role, QLatin1String("panel")) << page.toStdString();
            EXPECT_FALSE(group->children.isEmpty()) << page.toStdString();
            ++linkGroups;
        }
        // The licences open in a sheet named after the row that opens it.
        if (hasNode(tree, QStringLiteral("push button"), text("macos.settings.about.licenses"))) {
            ASSERT_TRUE(press(QStringLiteral("push button"), text("macos.settings.about.licenses")));
            QThread::msleep(500);
            const AccessibleTree sheet = walk(QStringLiteral("settings-licences"));
            EXPECT_TRUE(std::any_of(sheet.windows().begin(), sheet.windows().end(), [](const Node& window) {
                return window.role == u"dialog" && window.name == text("macos.settings.about.thirdParty");
            })) << sheet.printed().toStdString();
            ASSERT_TRUE(press(QStringLiteral("push button"), text("macos.settings.about.done")));
            QThread::msleep(500);
        }
    }
    EXPECT_GE(linkGroups, 1);
}

// The onboarding page by page as a screen reader's user walks it, the terms' box ticked and each page
// continued or left for later: the first start's terms, then the whole walk-through.
TEST_F(AccessibilityTreeTest, EveryOnboardingPageHasNamedControls)
{
    AppUnderProbe app(AppUnderProbe::Look::dark);
    app.startFirstTime();
    const QuitsAtEnd quits(app);
    ASSERT_TRUE(app.start()) << app.output().toStdString();
    const auto onboarding = [](const AccessibleTree& tree) -> const Node* {
        for (const Node& window : tree.windows())
            if (window.role == u"dialog")
                return &window;
        return nullptr;
    };
    const auto shown = [](const Node& window, const QString& role, const QString& name) -> const Node* {
        const Node* found = nullptr;
        std::function<void(const Node&)> look = [&](const Node& node) {
            if (!found && node.role == role && (name.isEmpty() || node.name == name) &&
                node.states.contains(u"enabled"_s))
                found = &node;
            for (const Node& child : node.children)
                look(child);
        };
        look(window);
        return found;
    };
    std::optional<AccessibleTree> tree;
    for (int tries = 0; tries < 60 && !(tree && onboarding(*tree)); ++tries)
        tree = AccessibleTree::read();
    ASSERT_TRUE(tree && onboarding(*tree)) << (tree ? tree->printed().toStdString() : std::string());

    // Page by page until the onboarding window closes; the number of pages left by a button.
    const auto walkThrough = [&](const QString& prefix) {
        int pages = 0;
        for (int step = 0; step < 25; ++step) {
            const AccessibleTree page = walk(QStringLiteral("%1-%2").arg(prefix).arg(step));
            const Node* window = onboarding(page);
            if (!window)
                return pages;
            if (const Node* box = shown(*window, QStringLiteral("check box"), QString());
                                        box && !box->states.contains(u"checked"_s)) {
                if (!press(box->role, box->name))
                    return -1;
                QThread::msleep(1000);
                continue;
            }
            const Node* next = nullptr;
            for (const char* key :
                 {"macos.onboarding.continue", "macos.onboarding.later", "macos.onboarding.openDashboard"})
                if (!next)
                    next = shown(*window, QStringLiteral("push button"), text(key));
            EXPECT_NE(next, nullptr) << "no way on from step " << step << "\n" << page.printed().toStdString();
            if (!next || !press(next->role, next->name))
                return -1;
            ++pages;
            QThread::msleep(1200);
        }
        ADD_FAILURE() << prefix.toStdString() << ": the onboarding did not end";
        return -1;
    };
    // The first start asks for the terms alone.
    EXPECT_EQ(walkThrough(QStringLiteral("onboarding-terms")), 1);

    // The whole walk-through, opened again from the settings.
    ASSERT_TRUE(app.showPage(AppUnderProbe::sidebarPages().at(1)));
    ASSERT_TRUE(app.focusWindow(QStringLiteral("DodiZavudiApp::MainWindow")));
    ASSERT_TRUE(app.pressKeys({QStringLiteral("ctrl+comma")}));
    QThread::msleep(1000);
    ASSERT_TRUE(press(QStringLiteral("push button"), text("macos.settings.setup.button")));
    QThread::msleep(1500);
    EXPECT_GE(walkThrough(QStringLiteral("onboarding")), 3);
}

} // namespace
