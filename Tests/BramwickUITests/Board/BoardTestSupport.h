#pragma once

#include "KitTestSupport.h"

#include "BramwickUI/Environment.h"
#include "BramwickUI/Resolve.h"
#include "TestSupport/TestPaths.h"

#include <QDir>
#include <QPainter>

namespace BoardTest {

// A window-like ground in the page colour with the kit's teal theme, as the app's windows have.
class Ground : public QWidget {
public:
    Ground()
    {
        using namespace BramwickUICore;
        BramwickUI::Environment::install(this).setBramwickTheme({BW::teal(), BW::tealHover(), BW::blue(), BW::amber()});
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), BramwickUI::resolved(BramwickUICore::BW::page(), this));
    }
};

inline void settle()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

// A mouse event at a global point, so a drag keeps its origin while the widget moves under it.
inline void mouseAtGlobal(QWidget* w, QEvent::Type type, QPointF global, Qt::MouseButton button,
                          Qt::MouseButtons buttons)
{
    const QPointF local = w->mapFromGlobal(global);
    QMouseEvent event(type, local, w->mapTo(w->window(), local), global, button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

// The widget drawn at a device pixel ratio, saved under the build folder's kit-board folder.
inline QString savePng(QWidget* w, const QString& name, qreal ratio)
{
    const QString folder = QDir(TestSupport::bundleDir()).absoluteFilePath(QStringLiteral("../kit-board"));
    QDir().mkpath(folder);
    QImage image(w->size() * ratio, QImage::Format_ARGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    w->render(&image);
    const QString file = QStringLiteral("%1/%2@%3x.png").arg(folder, name).arg(ratio);
    image.save(file);
    return file;
}

} // namespace BoardTest
