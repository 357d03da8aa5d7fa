/*
 * Checks how the assistant's portrait is found on disk: settings files in a support folder name an
 * avatar id, and the id leads to a picture in that folder or in the app's own. The tests lay out
 * both folders in temporary directories, then ask LumoPortrait for the picture, the place of the
 * settings or the assistant's folder. Modification times are part of the setup, because the newest
 * settings with a usable id decide.
 */
#include "BramwickUI/Family/LumoPortrait.h"

#include "Platform/BundleInfo.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace BramwickUI;

namespace {

class LumoPortraitTest : public ::testing::Test {
protected:
    QTemporaryDir support;
    QTemporaryDir app;

    QString path(const QString& relative) const { return QDir(support.path()).filePath(relative); }
    // An ASSERT in a helper leaves only the helper, so after a failure here the calling test still
    // runs on.
    static void write(const QString& file, const QByteArray& content, const QDateTime& stamp = {})
    {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
        out.close();
        // The time is set after the content is written and closed, so that the write cannot
        // replace it with the present.
        if (stamp.isValid()) {
            QFile touched(file);
            ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
            ASSERT_TRUE(touched.setFileTime(stamp, QFileDevice::FileModificationTime));
        }
    }
    // Ages count back from now: 30 minutes put the file 1800 s into the past.
    void settings(const QString& folder, const QByteArray& json, int minutesAgo = 0)
    {
        write(path(folder + "/config/settings.json"), json, QDateTime::currentDateTime().addSecs(-60 * minutesAgo));
    }
    QString picture(const QString& file)
    {
        // These three bytes are no real image. The lookup answers with a path and accepts such a
        // file.
        write(file, "png");
        return file;
    }
};

const char* const upperUuid = "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9";

TEST_F(LumoPortraitTest, TheNewestSettingsWithAnAvatarDecide)
{
    // The settings give the id in capitals while the folder has it in small letters, and the
    // picture still has to be found.
    const QString lower = QString::fromLatin1(upperUuid).toLower();
    const QString older = picture(path("Lumo/custom-avatars/" + lower + "/still.png"));
    settings("Lumo", QByteArray("{\"avatarPresetId\": \"custom:") + upperUuid + "\"}", 30);
    // This file is newer, 1 minute against 30, but its id is only blanks and a tab, so the older
    // file decides.
    settings("Lumo Assistant", "{\"avatarPresetId\": \" \\t \"}", 1);
    EXPECT_EQ(LumoPortrait::stillURL(support.path(), std::nullopt), older);

    const QString newer = picture(app.filePath("Resources/tray-avatars/fox_2.png"));
    // The same file now names a picture and wins by its age; its picture lies in the app folder,
    // which is passed in this time.
    settings("Lumo Assistant", "{\"avatarPresetId\": \"fox_2\"}", 1);
    EXPECT_EQ(LumoPortrait::stillURL(support.path(), app.path()), newer);
}

TEST_F(LumoPortraitTest, IdsThatFailTheirPatternOrNameNoPictureGiveNone)
{
    picture(app.filePath("Resources/tray-master-512.png"));
    picture(app.filePath("Resources/tray-avatars/fox.png"));
    struct Case {
        const char* id;
        bool withApp;
        std::optional<QString> still;
    };
    // classic has a file name of its own, while fox is looked up under its id and needs the app
    // folder. owl and neutral have no file, Fox differs from fox.png in its capital, and ids that
    // climb out of the folder give nothing, even behind custom:.
    const Case cases[] = {
        {"classic", true, app.filePath("Resources/tray-master-512.png")},
        {"fox", true, app.filePath("Resources/tray-avatars/fox.png")},
        {"fox", false, std::nullopt},
        {"owl", true, std::nullopt},
        {"Fox", true, std::nullopt},
        {"neutral", true, std::nullopt},
        {"../../etc/passwd", true, std::nullopt},
        {"custom:../../../../../../../../../etc/passwd", true, std::nullopt},
    };
    for (const Case& c : cases) {
        settings("Lumo", QByteArray("{\"avatarPresetId\": \"") + c.id + "\"}");
        EXPECT_EQ(LumoPortrait::stillURL(support.path(), c.withApp ? std::optional(app.path()) : std::nullopt), c.still)
            << c.id;
    }
}

TEST_F(LumoPortraitTest, TheRootPointerCountsOnlyForAnAbsoluteFolderOfThisUser)
{
    const QString data = path("Lumo");
    QTemporaryDir root;
    struct Case {
        QByteArray pointer;
        QString settings;
    };
    // Only the first row moves the settings: its folder is absolute and exists, the blank at its
    // end is trimmed, and settings.json lies directly in it. A blank, relative or missing folder,
    // or an array in place of the object, falls back to the data folder.
    const Case cases[] = {
        {"{\"path\": \"" + root.path().toUtf8() + " \"}", QDir(root.path()).filePath("settings.json")},
        {"{\"path\": \" \\t \"}", data + "/config/settings.json"},
        {"{\"path\": \"../elsewhere\"}", data + "/config/settings.json"},
        {"{\"path\": \"/no/such/folder\"}", data + "/config/settings.json"},
        {"[\"" + root.path().toUtf8() + "\"]", data + "/config/settings.json"},
        // An oversized pointer file is not read at all.
        {"{\"path\": \"" + root.path().toUtf8() + "\", \"pad\": \"" + QByteArray(300 * 1024, 'x') + "\"}",
         data + "/config/settings.json"},
    };
    for (const Case& c : cases) {
        write(data + "/config/sync-root.json", c.pointer);
        // The message shows 60 bytes of the pointer, since the last one is over 300 KB long.
        EXPECT_EQ(LumoPortrait::location(data).settings, c.settings) << c.pointer.left(60).constData();
    }
}

TEST_F(LumoPortraitTest, TheBuiltInPictureIsOurOwnAndAlwaysThere)
{
    ASSERT_TRUE(LumoPortrait::fallback().has_value());
    EXPECT_EQ(LumoPortrait::fallback()->size(), QSize(168, 168));
    // A missing file gives second 0 of the epoch instead of an invalid date.
    EXPECT_EQ(LumoPortrait::modified(path("missing")), QDateTime::fromSecsSinceEpoch(0));
}

} // namespace

// The assistant is found under the identifier the family directory gives it.
TEST_F(LumoPortraitTest, TheAssistantsFolderComesFromItsDesktopEntry)
{
    const QString prefix = Platform::BundleInfo::main().string("BramwickAssistantIdentifierPrefix").value_or(QString());
    // With an empty prefix the entry below would be named just .mac.desktop, so the test stops
    // first.
    ASSERT_FALSE(prefix.isEmpty());
    const QString executable = QDir(app.path()).filePath("bin/lumo-assistant");
    write(executable, "#!/bin/sh\n");
    const QString entries = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    const QString entry = QDir(entries).filePath(prefix + ".mac.desktop");
    // %u is a field code that a launcher replaces with a URL; it may not become part of the path.
    write(entry, "[Desktop Entry]\nType=Application\nExec=" + executable.toUtf8() + " %u\n");
    EXPECT_EQ(LumoPortrait::assistantFolder(), QFileInfo(executable).absolutePath());
    // The entry lies outside the temporary folders, which clean up after themselves, so it is
    // removed by hand. That also sets up the last check: no entry, no folder.
    QFile::remove(entry);
    EXPECT_EQ(LumoPortrait::assistantFolder(), std::nullopt);
}
