#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

#include <functional>

class QWidget;

namespace DodiZavudiApp {

// Lets files be dropped on a window: a drag that carries local files is accepted, and the drop hands
// them on. Anything else dragged over the window is refused.
class FileDropTarget : public QObject {
    Q_OBJECT

public:
    using Open = std::function<void(const QList<QUrl>& files)>;

    // Owned by the window.
    static FileDropTarget* install(QWidget* window, Open open);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FileDropTarget(QWidget* window, Open open);

    Open m_open;
};

} // namespace DodiZavudiApp
