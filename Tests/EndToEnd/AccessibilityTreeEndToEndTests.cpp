#include "AccessibleTree.h"
#include "AppUnderProbe.h"
#include "PrivateSessionBus.h"

#include "TestSupport/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class AccessibilityTreeTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_bus.start()) << m_bus.output().toStdString(); }

    // The tree as it stands once the app settled, kept next to the screenshots for reading.
    AccessibleTree walk(const QString& step)
    {
        QThread::msleep(400);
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
        return *tree;
    }

    PrivateSessionBus m_bus;
};

TEST_F(AccessibilityTreeTest, EverySidebarPageHasItsHeaderAndNamedControls)
{
    AppUnderProbe app(AppUnderProbe::Look::light);
    ASSERT_TRUE(app.start()) << app.output().toStdString();
    ASSERT_TRUE(app.waitForDashboard()) << app.output().toStdString();
    for (const AppUnderProbe::SidebarPage& page : AppUnderProbe::sidebarPages()) {
        ASSERT_TRUE(app.showPage(page)) << page.page;
        const AccessibleTree tree = walk(QLatin1String(page.page));
        const QStringList unnamed = tree.unnamedControls();
        EXPECT_TRUE(unnamed.isEmpty()) << page.page << ":\n" << unnamed.join(u'\n').toStdString() << "\n" << tree.printed().toStdString();
    }
    EXPECT_EQ(app.quit(), 0);
}

} // namespace
