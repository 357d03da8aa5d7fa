/*
 * Filters a window's drag and drop events and passes dropped local files to a callback. Enter,
 * move and drop apply the same test, so what the cursor promises during the drag matches what the
 * drop does.
 */
#include "DodiZavudiApp/Incoming/FileDropTarget.h"

#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

namespace DodiZavudiApp {

namespace {

// Keeps the local files of a mixed drag: one file and one web link give a list of one, which is
// enough to accept it.
QList<QUrl> localFiles(const QMimeData* data)
{
    QList<QUrl> files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            files.append(url);
    return files;
}

} // namespace

FileDropTarget* FileDropTarget::install(QWidget* window, Open open)
{
    return new FileDropTarget(window, std::move(open));
}

FileDropTarget::FileDropTarget(QWidget* window, Open open) : QObject(window), m_open(std::move(open))
{
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

bool FileDropTarget::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Qt derives the enter and move events from QDropEvent, so one cast serves both.
        auto* drag = static_cast<QDropEvent*>(event);
        if (localFiles(drag->mimeData()).isEmpty())
            drag->ignore();
        else
            drag->acceptProposedAction();
        // Returning true ends the handling here, so the window's own drag handlers do not run.
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QList<QUrl> files = localFiles(drop->mimeData());
        if (files.isEmpty()) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        m_open(files);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace DodiZavudiApp
