// Renders the family chrome, lit and unlit, light and dark, to PNG files under the build folder.
#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/AnimationClock.h"
#include "BramwickUI/Family/AppHeader.h"
#include "BramwickUI/Family/FamilyLight.h"
#include "BramwickUI/Family/FamilyPageColumn.h"
#include "BramwickUI/Family/FamilySideRow.h"
#include "BramwickUI/Family/FamilySidebarColumn.h"
#include "BramwickUI/Family/FamilySidebarList.h"
#include "BramwickUI/Family/FamilyWindowRoot.h"
#include "BramwickUI/Family/LivingLight.h"
#include "BramwickUI/Family/LivingLightView.h"
#include "BramwickUI/Family/FamilyTextLine.h"
#include "FamilyGallery.h"
#include "KitTestSupport.h"
#include "Platform/ManualClock.h"
#include "Platform/WindowPresence.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace BramwickUI;
using BramwickTokens::FamilyApp;

namespace {

class FamilyGalleryTest : public KitTest::KitFixture {
protected:
    Platform::ManualClock time;
    AnimationClock animations{time};
    Platform::FakeWindowPresence presence;
    LivingLightSources sources{&time, &animations, &presence};
};

FamilySidebarColumn* sidebar()
{
    auto* column = new FamilySidebarColumn(FamilyApp::dodiZavudi, QStringLiteral("Lumo Health"), nullptr);
    column->list()->addSection(QStringLiteral("Übersicht"));
    column->list()->addRow(QStringLiteral("today"), new FamilySideRow(QStringLiteral("Heute"), QStringLiteral("gearshape")));
    column->list()->addRow(QStringLiteral("sleep"), new FamilySideRow(QStringLiteral("Schlaf"), QStringLiteral("moon"), 1234));
    column->list()->addSection(QStringLiteral("Bewegung"));
    column->list()->addRow(QStringLiteral("walk"),
                           new FamilySideRow(QStringLiteral("Ein sehr langer Seitentitel, der nicht passt"),
                                             QStringLiteral("figure.walk"), 0));
    column->list()->setSelection(QStringLiteral("sleep"));
    column->setFixedWidth(240);
    return column;
}

QWidget* page()
{
    namespace Tokens = BramwickTokens::FamilyTokens;
    auto* header = new FamilyTextLine(QStringLiteral("Schlaf — die letzten sieben Nächte"), 22, QFont::DemiBold,
                                      FamilyTextLine::token(Tokens::text));
    header->setContentsMargins(0, 16, 0, 12);
    auto* content = new QWidget;
    auto* lines = new QVBoxLayout(content);
    for (int i = 0; i < 4; ++i)
        lines->addWidget(new FamilyTextLine(QStringLiteral("Zeile %1 des Inhalts").arg(i + 1), 13, QFont::Normal,
                                            FamilyTextLine::secondary()));
    lines->addStretch(1);
    return new FamilyPageColumn(24, header, content);
}

QWidget* window(std::optional<bool> lit, std::optional<double> hour, LivingLightSources sources)
{
    auto* body = new QWidget;
    auto* split = new QHBoxLayout(body);
    split->setContentsMargins(0, 0, 0, 0);
    split->setSpacing(0);
    split->addWidget(sidebar());
    split->addWidget(page(), 1);
    return familyLivingLight(body, FamilyApp::dodiZavudi, hour, lit, sources);
}

TEST_F(FamilyGalleryTest, RendersTheWindowLitAndUnlitInBothSchemes)
{
    for (bool dark : {false, true}) {
        pin({dark, false, true, false});
        for (bool lit : {false, true}) {
            for (double hour : lit ? QList<double>{5.25, 12, 21} : QList<double>{12}) {
                QWidget* shown = window(lit, hour, sources);
                for (qreal ratio : {1.0, 2.0}) {
                    const QString name = QStringLiteral("window-%1-%2-%3h-x%4")
                                             .arg(lit ? u"lit" : u"unlit", dark ? u"dark" : u"light")
                                             .arg(hour)
                                             .arg(ratio);
                    FamilyGallery::save(name, shown, QSize(900, 560), ratio);
                }
                delete shown;
            }
        }
    }
}

TEST_F(FamilyGalleryTest, TheSidebarSwapsItsSurfaceForGlassUnderTheLight)
{
    pin({false, false, true, false});
    std::unique_ptr<QWidget> shown(window(true, 12, sources));
    shown->resize(900, 560);
    const QImage lit = KitTest::drawn(shown.get());
    auto* root = static_cast<LivingLightRoot*>(shown.get());
    std::unique_ptr<QWidget> plain(window(false, 12, sources));
    plain->resize(900, 560);
    const QImage unlit = KitTest::drawn(plain.get());
    // Deep in the list's empty area the plain sidebar shows its token, the lit one the light through glass.
    const QPoint inSidebar(120, 500);
    EXPECT_EQ(unlit.pixelColor(inSidebar), BramwickTokens::FamilyTokens::sidebar.color(BramwickTokens::ColorScheme::light));
    EXPECT_NE(lit.pixelColor(inSidebar), unlit.pixelColor(inSidebar));
    EXPECT_TRUE(familyLightActive(root->content()));
}

} // namespace
