/*
 * Takes a file through the application's real windows and model, with no core running, so that the
 * queue stays waiting for its settings store. The tests then end that wait, or complete the status
 * by hand, and check that window, status and queue agree. Time passes only when a test advances
 * the clock.
 */
#include "../CoreModelFixture.h"

#include "DodiZavudiApp/Shell/ShellWindows.h"
#include "TestSupport/AccessibleLookup.h"

#include <QDialog>
#include <QPushButton>

using namespace DodiZavudiKit;
using Phase = IncomingFileStatus::Phase;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// The running application's windows handing files to a model whose core never starts.
class IncomingHandOverTest : public CoreModelFixture {
protected:
    void SetUp() override
    {
        model = std::make_unique<CoreModel>(setup());
        // Records the requested section in place of opening the settings.
        model->openSettings = [this](std::optional<DodiZavudiUI::SettingsSection> section) { opened.append(section); };
        // Opening the file for writing creates it, empty. The trailing underscore is needed
        // because export is a C++ keyword.
        QFile export_(home.filePath(u"export.xml"_s));
        ASSERT_TRUE(export_.open(QIODevice::WriteOnly));
        file = QUrl::fromLocalFile(export_.fileName());
    }

    static QDialog* incomingWindow()
    {
        // Null if there is no such window, since value falls back to a default for a missing
        // index.
        return TestSupport::AccessibleLookup::windows<QDialog>(u"Lumo Health"_s).value(0);
    }

    DodiZavudiApp::ShellWindows windows;
    QList<std::optional<DodiZavudiUI::SettingsSection>> opened;
    QUrl file;
};

TEST_F(IncomingHandOverTest, FilesOpenTheWindowWhileTheyWaitAndAStoppedCoreClosesItAgain)
{
    windows.openIncoming(*model, {file});
    QDialog* window = incomingWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(model->incomingStatus().phase(), Phase::working({}));
    EXPECT_TRUE(model->incomingRunning()) << "waiting for the settings store";

    model->setCoreStopped(true);
    // One poll of the queue, which is when it notices that the core has stopped.
    clock.advance(200ms);
    EXPECT_FALSE(model->incomingRunning());
    EXPECT_FALSE(window->isVisible()) << "the given-up queue closes the window";
    EXPECT_EQ(model->incomingStatus().phase(), Phase::hidden());
    EXPECT_EQ(logged(u"Datei nicht angenommen: Einstellungen nicht bereit"_s), 1);

    // The next drop reuses the window.
    model->setCoreStopped(false);
    windows.openIncoming(*model, {file});
    // The same dialog as before, not a second one.
    EXPECT_EQ(incomingWindow(), window);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(IncomingHandOverTest, ChoosingAFolderOpensTheAppleHealthSettingsAfterTheWindowClosed)
{
    windows.openIncoming(*model, {file});
    QDialog* window = incomingWindow();
    ASSERT_NE(window, nullptr);
    // No core will answer, so the test reports the outcome itself; the last flag brings up the
    // folder button.
    model->incomingStatus().complete(ActionNotice{u"added"_s, false}, false, true);
    auto* choose = window->findChild<QPushButton*>(u"chooseFolder"_s);
    ASSERT_NE(choose, nullptr);
    ASSERT_TRUE(choose->isVisible());
    choose->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(opened, (QList<std::optional<DodiZavudiUI::SettingsSection>>{DodiZavudiUI::SettingsSection::apple}));
    // The queue is still waiting for a store; this ends its run before the fixture is taken down.
    model->setCoreStopped(true);
    clock.advance(200ms);
}

} // namespace
