#pragma once

#include "BramwickUI/Environment.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

namespace BramwickUI {

// What the zoom overlay shows: a title and the builder of the larger content. Observers hear of each
// change; a title set to the value it holds is no change, every assignment of content is one.
class ZoomController : public QObject {
    Q_OBJECT

public:
    using Builder = std::function<QWidget*()>;

    using QObject::QObject;

    const std::optional<QString>& title() const { return m_title; }
    const Builder& content() const { return m_content; }
    bool isOpen() const { return bool(m_content); }

    void show(const QString& title, Builder content);
    void close();

Q_SIGNALS:
    void titleChanged();
    void contentChanged();

private:
    void setTitle(const std::optional<QString>& title);

    std::optional<QString> m_title;
    Builder m_content;
};

namespace EnvironmentKeys {
extern const EnvironmentKey<QPointer<ZoomController>> zoomController;
extern const EnvironmentKey<QString> zoomHint;
} // namespace EnvironmentKeys

class ZoomOverlay;

// Installs the controller and the hint in the host's environment and lays the overlay over the host
// while the controller is open.
ZoomOverlay* zoomHost(QWidget* host, ZoomController* controller, const QString& closeLabel, const QString& hint);
// Makes a view below a zoom host open its larger content in the overlay when clicked; below no host it
// stays as it is.
void enlargeOnClick(QWidget* view, const QString& title, ZoomController::Builder make);

} // namespace BramwickUI
