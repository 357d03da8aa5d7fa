#include "DodiZavudiApp/Shell/FontWarmUp.h"
#include "TestSupport/FileWriting.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using BramwickUICore::FontAsked;
using BramwickUICore::FontDesign;
namespace FontWarmUp = DodiZavudiApp::FontWarmUp;

// What a start keeps, the next reads back in its order, in a folder the keeping makes.
TEST(FontWarmUp, KeepsTheFontsOfAStartForTheNext)
{
    QTemporaryDir home;
    const QString path = home.filePath(QStringLiteral("caches/app/fonts"));
    const QList<FontAsked> fonts = {
        {13.76, QFont::Normal, FontDesign::standard},
        {26, QFont::DemiBold, FontDesign::standard},
        {11.5, QFont::Medium, FontDesign::monospaced},
    };
    FontWarmUp::keep(path, fonts);
    EXPECT_EQ(FontWarmUp::kept(path), fonts);
    EXPECT_TRUE(FontWarmUp::kept(home.filePath(QStringLiteral("none"))).isEmpty());
}

// A file that does not read as fonts warms nothing, nor does a longer one than a start keeps.
TEST(FontWarmUp, ReadsNothingOfAFileThatIsNotItsOwn)
{
    QTemporaryDir home;
    const QString path = home.filePath(QStringLiteral("fonts"));
    const QByteArray unsound[] = {
        "13 400 0\nthirteen 400 0\n",
        "13 400\n",
        "13 400 0 1\n",
        "0 400 0\n",
        "13 4000 0\n",
        "13 400 7\n",
        "-2 400 0\n",
        QByteArray("13 400 0\n").repeated(65),
    };
    for (const QByteArray& text : unsound) {
        ASSERT_TRUE(TestSupport::writeFile(path, text));
        EXPECT_TRUE(FontWarmUp::kept(path).isEmpty()) << text.left(40).toStdString();
    }
    ASSERT_TRUE(TestSupport::writeFile(path, QByteArray("13 400 0\n").repeated(64)));
    EXPECT_EQ(FontWarmUp::kept(path).size(), 64);
}

} // namespace
