// Renders the family chrome, lit and unlit, light and dark, to PNG files under the build folder, and
// checks that what tells them apart shows.
#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/AnimationClock.h"
#include "BramwickUI/Family/AppHeader.h"
#include "BramwickUI/Family/FamilyAppearanceSection.h"
#include "BramwickUI/Family/FamilyColorSchemePicker.h"
#include "BramwickUI/Family/FamilyControls.h"
#include "BramwickUI/Family/FamilyLight.h"
#include "BramwickUI/Family/FamilyLoginSection.h"
#include "BramwickUI/Family/FamilyPageColumn.h"
#include "BramwickUI/Family/FamilySideRow.h"
#include "BramwickUI/Family/FamilySidebarColumn.h"
#include "BramwickUI/Family/FamilySidebarList.h"
#include "BramwickUI/Family/FamilyTextLine.h"
#include "BramwickUI/Family/FamilyWindowRoot.h"
#include "BramwickUI/Family/LivingLight.h"
#include "BramwickUI/Family/LivingLightView.h"
#include "FamilyGallery.h"
#include "KitTestSupport.h"
#include "Platform/WindowPresence.h"
#include "TestSupport/FakeWindowPresence.h"
#include "TestSupport/ManualClock.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace BramwickUI;
using BramwickTokens::FamilyApp;

namespace {

// Widgets built from `sources` reach back to the clock, animations and presence held here, so each
// test destroys its widgets before the fixture goes. The clock is not moved by these tests; the
// hour of the light comes in as an argument.
class FamilyGalleryTest : public KitTest::KitFixture {
protected:
    Platform::ManualClock time;
    AnimationClock animations{time};
    Platform::FakeWindowPresence presence;
    LivingLightSources sources{&time, &animations, &presence};
};

// Builds the column with rows that strain it in different ways: one without a number, one selected
// with 1234, one with 0 and a title too long for the width. The caller owns the result until a
// layout takes it over.
FamilySidebarColumn* sidebar()
{
    auto* column = new FamilySidebarColumn(FamilyApp::dodiZavudi, QStringLiteral("Lumo Health"), nullptr);
    column->list()->addSection(QStringLiteral("Übersicht"));
    column->list()->addRow(QStringLiteral("today"),
                                          new FamilySideRow(QStringLiteral("Heute"), QStringLiteral("gearshape")));
    column->list()->addRow(QStringLiteral("sleep"),
                                          new FamilySideRow(QStringLiteral("Schlaf"), QStringLiteral("moon"), 1234));
    column->list()->addSection(QStringLiteral("Bewegung"));
    column->list()->addRow(
        QStringLiteral("walk"), new FamilySideRow(QStringLiteral("Ein sehr langer Seitentitel, der nicht passt"),
                                                                 QStringLiteral("figure.walk"), 0));
    // The id must be that of a row added above, hence the selection comes last.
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
    // Takes up the spare height, so the four lines stay together at the top.
    lines->addStretch(1);
    return new FamilyPageColumn(24, header, content);
}

// Puts sidebar and page side by side and wraps them in the light. Passing `lit` and `hour` fixes
// both, so the picture does not depend on when the test runs. The result has no parent and the
// caller deletes it.
QWidget* window(std::optional<bool> lit, std::optional<double> hour, LivingLightSources sources)
{
    auto* body = new QWidget;
    auto* split = new QHBoxLayout(body);
    // Without margins or spacing the sidebar covers x from 0 to 239 and the page starts at 240,
    // which the point sampled by a later test relies on.
    split->setContentsMargins(0, 0, 0, 0);
    split->setSpacing(0);
    split->addWidget(sidebar());
    split->addWidget(page(), 1);
    return familyLivingLight(body, FamilyApp::dodiZavudi, hour, lit, sources);
}

// Besides the pictures: the light shows (a lit window differs from the unlit one, and each hour from
// the others), and each scheme has a look of its own.
TEST_F(FamilyGalleryTest, RendersTheWindowLitAndUnlitInBothSchemes)
{
    QList<QImage> unlitBySchemes;
    for (bool dark : {false, true}) {
        // Pinned before the windows of this scheme are built, so they start out in it.
        pin({dark, false, true, false});
        QImage unlit;
        QList<QImage> litHours;
        for (bool lit : {false, true}) {
            // One hour is enough without the light. That makes four windows for each scheme at two
            // ratios, 16 pictures in all.
            for (double hour : lit ? QList<double>{5.25, 12, 21} : QList<double>{12}) {
                QWidget* shown = window(lit, hour, sources);
                for (qreal ratio : {1.0, 2.0}) {
                    // Gives for example window-lit-dark-5.25h-x2.png; whole numbers come out
                    // without decimals, so 12.0 reads 12.
                    const QString name = QStringLiteral("window-%1-%2-%3h-x%4")
                                                            .arg(lit ? u"lit" : u"unlit", dark ? u"dark" : u"light")
                                                            .arg(hour)
                                                            .arg(ratio);
                    const QImage image = FamilyGallery::save(name, shown, QSize(900, 560), ratio);
                    // Pictures at ratio 2 are written for viewing and not compared; they have
                    // twice the pixels each way and would differ from the others by size alone.
                    if (ratio != 1.0)
                        continue;
                    if (lit)
                        litHours.append(image);
                    else
                        unlit = image;
                }
                delete shown;
            }
        }
        for (const QImage& lit : std::as_const(litHours))
            EXPECT_NE(lit, unlit) << (dark ? "dark" : "light") << ": the light changes nothing";
        // The hours were appended in order, so index 0 is 5.25 and index 2 is 21. A missing entry
        // gives a null image, and two of those are equal, which fails the check.
        EXPECT_NE(litHours.value(0), litHours.value(2)) << "dawn and evening look alike";
        unlitBySchemes.append(unlit);
    }
    EXPECT_NE(unlitBySchemes.value(0), unlitBySchemes.value(1)) << "light and dark look alike";
}

TEST_F(FamilyGalleryTest, TheSidebarSwapsItsSurfaceForGlassUnderTheLight)
{
    pin({false, false, true, false});
    std::unique_ptr<QWidget> shown(window(true, 12, sources));
    shown->resize(900, 560);
    const QImage lit = KitTest::drawn(shown.get());
    // Same hour, size and scheme as the lit window, so a difference at the sampled point comes
    // from the light.
    std::unique_ptr<QWidget> plain(window(false, 12, sources));
    plain->resize(900, 560);
    const QImage unlit = KitTest::drawn(plain.get());
    // Deep in the list's empty area the plain sidebar shows its token, the lit one the light through glass.
    const QPoint inSidebar(120, 500);
    // Compared with the light scheme's token, which matches the scheme pinned above; another pin
    // needs another colour here.
    EXPECT_EQ(unlit.pixelColor(inSidebar),
              BramwickTokens::FamilyTokens::sidebar.color(BramwickTokens::ColorScheme::light));
    EXPECT_NE(lit.pixelColor(inSidebar), unlit.pixelColor(inSidebar));
    // Asked of the nested column, not of the window, to show that the state reaches down to a
    // descendant.
    EXPECT_TRUE(familyLightActive(shown->findChild<FamilySidebarColumn*>())) << "the sidebar is told the light shines";
}

// Stacks controls in states that can be told apart in one picture: primary, secondary and disabled
// capsules, a toggle on and one off, and a login section waiting for approval with an error text.
QWidget* sections()
{
    auto* panel = new QWidget;
    auto* stack = new QVBoxLayout(panel);
    stack->setContentsMargins(24, 24, 24, 24);
    stack->setSpacing(18);
    auto* card = new FamilyCard(QMargins(16, 14, 16, 14));
    auto* capsules = new QHBoxLayout;
    capsules->setSpacing(8);
    capsules->addWidget(new CapsuleButtonStyle(QStringLiteral("Jetzt suchen"), CapsuleKind::primary));
    capsules->addWidget(new CapsuleButtonStyle(QStringLiteral("Anmeldeobjekte öffnen …"), CapsuleKind::secondary));
    auto* disabled = new CapsuleButtonStyle(QStringLiteral("Gesperrt"), CapsuleKind::secondary);
    disabled->setEnabled(false);
    capsules->addWidget(disabled);
    capsules->addWidget(new FamilyToolbarIconStyle(QStringLiteral("gearshape"), QStringLiteral("Einstellungen")));
    capsules->addWidget(new FamilyEnlargeButton(QStringLiteral("Vergrößern")));
    capsules->addStretch(1);
    card->contentLayout()->addLayout(capsules);
    card->contentLayout()->addSpacing(10);
    card->contentLayout()->addWidget(new FamilyToggleStyle(QStringLiteral("Schalter an"), true));
    card->contentLayout()->addWidget(new FamilyToggleStyle(QStringLiteral("Schalter aus"), false));
    stack->addWidget(card);
    FamilyOrbitStrings orbit;
    orbit.arrangementTitle = QStringLiteral("Anordnung");
    orbit.arrangementCircle = QStringLiteral("Kreis");
    orbit.arrangementAttentionInside = QStringLiteral("Wichtiges innen");
    stack->addWidget(new FamilyAppearanceSection(FamilyAppearanceStrings::german(), orbit));
    stack->addWidget(new FamilyLoginSection(FamilyLoginState::needsApproval,
                                            QStringLiteral("Das Anmeldeobjekt ließ sich nicht eintragen."),
                                                           std::nullopt, FamilyLoginStrings::german(), {}, {}, [] {}));
    stack->addWidget(new FamilyColorSchemePicker(FamilyColorScheme::system, FamilyColorSchemeStrings::german(), false));
    stack->addStretch(1);
    return panel;
}

// Nothing is compared here: the checks are those inside save(), that the folder exists and each of
// the four files could be written.
TEST_F(FamilyGalleryTest, RendersTheStylesAndSectionsLitAndUnlit)
{
    for (bool dark : {false, true}) {
        Platform::AppearanceState state;
        state.dark = dark;
        state.highContrast = false;
        pin(state);
        for (bool lit : {false, true}) {
            // Built anew for each pass, under the scheme just pinned.
            std::unique_ptr<QWidget> shown(familyLivingLight(sections(), FamilyApp::dodiZavudi, 17.0, lit, sources));
            FamilyGallery::save(
                QStringLiteral("sections-%1-%2").arg(lit ? u"lit" : u"unlit", dark ? u"dark" : u"light"), shown.get(),
                               QSize(620, 640), 1);
        }
    }
}

TEST_F(FamilyGalleryTest, RendersTheLightAloneAtThreeHours)
{
    for (double hour : {5.25, 12.0, 21.0}) {
        for (qreal ratio : {1.0, 2.0}) {
            // The light on its own, drawn without being shown. Three hours at two ratios give six
            // files, from light-5.25h-x1.png to light-21h-x2.png.
            LivingLight light(FamilyApp::dodiZavudi, hour, true, nullptr, sources);
            FamilyGallery::save(QStringLiteral("light-%1h-x%2").arg(hour).arg(ratio), &light, QSize(480, 320), ratio);
        }
    }
}

} // namespace
