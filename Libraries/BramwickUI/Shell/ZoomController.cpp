/*
 * Holds the title and content builder of a zoom, signals their changes, and hands the controller
 * to the widgets below a host through the environment. The builder alone decides whether the zoom
 * is open.
 */
#include "BramwickUI/Shell/ZoomController.h"

#include "BramwickUI/Shell/EnlargeOnClick.h"
#include "BramwickUI/Shell/ZoomOverlay.h"

namespace BramwickUI {

namespace EnvironmentKeys {
const EnvironmentKey<QPointer<ZoomController>> zoomController{"zoomController",
                                                              [] { return QPointer<ZoomController>(); }};
const EnvironmentKey<QString> zoomHint{"zoomHint", [] { return QString(); }};
} // namespace EnvironmentKeys

void ZoomController::setTitle(const std::optional<QString>& title)
{
    if (title == m_title)
        return;
    m_title = title;
    Q_EMIT titleChanged();
}

void ZoomController::show(const QString& title, Builder content)
{
    // The title goes first, so listeners to contentChanged already find the new one.
    setTitle(title);
    m_content = std::move(content);
    Q_EMIT contentChanged();
}

void ZoomController::close()
{
    // While titleChanged is emitted the builder is still held; isOpen() is false by the time
    // contentChanged follows.
    setTitle(std::nullopt);
    m_content = nullptr;
    Q_EMIT contentChanged();
}

ZoomOverlay* zoomHost(QWidget* host, ZoomController* controller, const QString& closeLabel, const QString& hint)
{
    Environment& environment = Environment::install(host);
    environment.set(EnvironmentKeys::zoomController, QPointer<ZoomController>(controller));
    environment.set(EnvironmentKeys::zoomHint, hint);
    return new ZoomOverlay(host, controller, closeLabel);
}

void enlargeOnClick(QWidget* view, const QString& title, ZoomController::Builder make)
{
    new EnlargeOnClick(view, title, std::move(make));
}

} // namespace BramwickUI
