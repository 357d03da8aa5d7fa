#pragma once

#include "BramwickUITests/KitTestSupport.h"

#include "BramwickUI/Environment.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "Platform/Announcer.h"
#include "TestSupport/AccessibleLookup.h"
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

// The widgets of type T named `name` that `root` shows, as a reader of the screen meets them.
template <typename T = QWidget> QList<T*> shownNamed(const QWidget* root, const QString& name)
{
    QList<T*> shown;
    for (T* widget : TestSupport::AccessibleLookup::all<T>(root, name))
        if (widget->isVisibleTo(root))
            shown.append(widget);
    return shown;
}

// The one widget of type T named `name` that `root` shows; a test failure when there is none or more.
template <typename T = QWidget> T* oneShownNamed(const QWidget* root, const QString& name)
{
    const QList<T*> shown = shownNamed<T>(root, name);
    if (shown.size() != 1) {
        ADD_FAILURE() << shown.size() << " shown widgets named \"" << name.toStdString() << "\" instead of one";
        return nullptr;
    }
    return shown.front();
}

// The one widget of type T that `root` shows, none when none shows; a test failure when more do.
template <typename T> T* shownOfType(const QWidget* root)
{
    QList<T*> shown;
    for (T* widget : root->findChildren<T*>())
        if (widget->isVisibleTo(root))
            shown.append(widget);
    if (shown.size() > 1)
        ADD_FAILURE() << shown.size() << " shown widgets of one type instead of one";
    return shown.value(0);
}

// The one widget of type T under `root`, shown or not yet, none when there is none; a test failure when
// there are more.
template <typename T> T* oneOfType(const QWidget* root)
{
    const QList<T*> found = root->findChildren<T*>();
    if (found.size() > 1)
        ADD_FAILURE() << found.size() << " widgets of one type instead of one";
    return found.value(0);
}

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
