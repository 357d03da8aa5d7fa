/*
 * Sends synthetic drag and drop events to a widget and checks which of them the installed target
 * accepts. A drag is accepted when it carries at least one local file; the drop then passes just
 * the local files to the callback.
 */
#include "DodiZavudiApp/Incoming/FileDropTarget.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QWidget>

#include <gtest/gtest.h>

using DodiZavudiApp::FileDropTarget;
using namespace Qt::StringLiterals;

namespace {

TEST(FileDropTargetTest, TakesDroppedLocalFilesAndRefusesEverythingElse)
{
    struct Case {
        const char* name;
        QList<QUrl> urls;
        QString text;
        // What the callback should receive; an empty list means that both events are refused and
        // the callback stays silent.
        QList<QUrl> opened;
    };
    const QUrl file = QUrl::fromLocalFile(u"/home/u/export.zip"_s);
    const QList<Case> cases{
        {"local files",
         {file, QUrl::fromLocalFile(u"/home/u/b.xml"_s)},
         {},
         {file, QUrl::fromLocalFile(u"/home/u/b.xml"_s)}},
        {"only the local ones", {QUrl(u"https://example.com/export.zip"_s), file}, {}, {file}},
        {"a web link", {QUrl(u"https://example.com/export.zip"_s)}, {}, {}},
        {"plain text", {}, u"/home/u/export.zip"_s, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        QList<QList<QUrl>> opened;
        FileDropTarget::install(&window, [&](const QList<QUrl>& files) { opened.append(files); });
        EXPECT_TRUE(window.acceptDrops());
        QMimeData data;
        // Set only when there is something to set, so that the data offers no empty URL or text
        // format.
        if (!c.urls.isEmpty())
            data.setUrls(c.urls);
        if (!c.text.isEmpty())
            data.setText(c.text);

        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &enter);
        EXPECT_EQ(enter.isAccepted(), !c.opened.isEmpty());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &drop);
        EXPECT_EQ(drop.isAccepted(), !c.opened.isEmpty());
        // One call with the whole list, not one call per file. A callback made on entering would
        // show up here as a second list.
        EXPECT_EQ(opened, c.opened.isEmpty() ? QList<QList<QUrl>>{} : QList<QList<QUrl>>{c.opened});
    }
}

} // namespace
