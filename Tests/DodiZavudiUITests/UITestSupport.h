#pragma once

#include "BramwickUITests/KitTestSupport.h"

#include "BramwickUI/Environment.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "Platform/Announcer.h"
#include "TestSupport/RecordingAnnouncer.h"
#include "TestSupport/TestPaths.h"

#include <QDir>
#include <QWidget>

namespace UITest {

using namespace KitTest;

// Every dashboard test starts with the appearance pinned (light, animations off) and announcements
// recorded instead of spoken.
class DashboardFixture : public KitFixture {
protected:
    void SetUp() override
    {
        KitFixture::SetUp();
        Platform::Announcer::setShared(&announcer);
    }
    void TearDown() override
    {
        Platform::Announcer::setShared(nullptr);
        KitFixture::TearDown();
    }

    Platform::RecordingAnnouncer announcer;
};

// A top-level host with its own environment, shown offscreen so layouts and focus work.
struct Host {
    QWidget window;
    explicit Host(QSize size = QSize(600, 400))
    {
        window.resize(size);
        DodiZavudiUI::installDashboardPaletteRoot(&window);
    }
    DodiZavudiUI::Environment& environment() { return DodiZavudiUI::Environment::install(&window); }
    void show()
    {
        window.show();
        window.activateWindow();
        QCoreApplication::processEvents();
    }
};

// Where rendered PNGs go: beside the bundle in the build folder, made on first use, so a test run
// alone finds it.
inline QString renderFolder(const QString& subfolder = {})
{
    QString folder = QDir(TestSupport::bundleDir()).absoluteFilePath(QStringLiteral("../dashboard-renders"));
    if (!subfolder.isEmpty())
        folder += QLatin1Char('/') + subfolder;
    QDir().mkpath(folder);
    return folder;
}

} // namespace UITest
