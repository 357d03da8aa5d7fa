// One drift frame of the living light behind a 1200 x 820 window with a lit sidebar column and twelve
// glass cards, at pixel ratios 1 and 2, beside drawing the cached spot image alone (the floor); and the
// spots drawn anew, as on the window's first paint and after a resize.
#include "BenchmarkMain.h"
#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/AnimationClock.h"
#include "BramwickUI/Family/FamilyControls.h"
#include "BramwickUI/Family/FamilySideRow.h"
#include "BramwickUI/Family/FamilySidebarColumn.h"
#include "BramwickUI/Family/FamilySidebarList.h"
#include "BramwickUI/Family/FamilyTextLine.h"
#include "BramwickUI/Family/LivingLight.h"
#include "BramwickUI/Family/LivingLightView.h"
#include "BramwickUICore/Family/LivingLightState.h"
#include "Platform/WindowPresence.h"
#include "TestSupport/FakeWindowPresence.h"
#include "TestSupport/ManualClock.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>

#include <memory>

using namespace BramwickUI;
using namespace std::chrono_literals;

namespace {

// Size in logical units. The scene, the frame images and the spot layer all derive from it, so the
// benchmarks cover the same area and their times can be compared.
constexpr QSize windowSize(1200, 820);

// The root is declared last and so destroyed first, while the clock, animations and presence whose
// addresses it was given still exist. Moving it above them would leave it with dangling pointers
// during teardown.
struct Scene {
    Platform::ManualClock time;
    AnimationClock animations{time};
    Platform::FakeWindowPresence presence;
    std::unique_ptr<LivingLightRoot> root;

    Scene()
    {
        auto* body = new QWidget;
        auto* split = new QHBoxLayout(body);
        split->setContentsMargins(0, 0, 0, 0);
        auto* sidebar =
            new FamilySidebarColumn(BramwickTokens::FamilyApp::dodiZavudi, QStringLiteral("Lumo Health"), nullptr);
        for (int i = 0; i < 8; ++i)
            sidebar->list()->addRow(QString::number(i), new FamilySideRow(QStringLiteral("Seite %1").arg(i), QStringLiteral("gearshape"), i * 100));
        sidebar->setFixedWidth(240);
        split->addWidget(sidebar);
        auto* cards = new QWidget;
        auto* grid = new QGridLayout(cards);
        // Twelve cards fill three rows of four: i = 5 gives row 1, column 1 and the label "Karte
        // 6".
        for (int i = 0; i < 12; ++i) {
            auto* card = new FamilyCard(QMargins(16, 16, 16, 16));
            card->contentLayout()->addWidget(
                new FamilyTextLine(QStringLiteral("Karte %1").arg(i + 1), 13, QFont::DemiBold,
                                                  FamilyTextLine::token(BramwickTokens::FamilyTokens::text)));
            grid->addWidget(card, i / 4, i % 4);
        }
        // Only the cards stretch, so they take what the fixed 240 of the sidebar leaves of 1200,
        // less the layout's spacing.
        split->addWidget(cards, 1);
        root.reset(familyLivingLight(body, BramwickTokens::FamilyApp::dodiZavudi, 12.0, true,
                                     {&time, &animations, &presence}));
        root->resize(windowSize);
        root->show();
    }

    LivingLightView* light() const { return root->light()->view(); }
};

void LivingLightWindowFrame(benchmark::State& state)
{
    const qreal ratio = qreal(state.range(0));
    Scene scene;
    // The image is sized in device pixels, 2400 x 1640 at ratio 2, while its pixel ratio lets
    // painting go on in 1200 x 820 units.
    QImage frame(windowSize * ratio, QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(ratio);
    for (auto _ : state) {
        // The manual clock moves only here, so each frame is 100 ms further into the drift however
        // fast the machine runs.
        scene.time.advance(100ms);
        QPainter painter(&frame);
        scene.root->render(&painter);
    }
    // Reads 1 when the light is still drifting after the last frame and 0 when it is not, which
    // would mean the times are not those of a moving light.
    state.counters["drifting"] = scene.light()->drift() == LivingLightView::Drift::running;
}

void LivingLightSpotImageAlone(benchmark::State& state)
{
    const qreal ratio = qreal(state.range(0));
    Scene scene;
    // Fetched before the loop, so only drawing the image is timed, not making it.
    const QImage spots = scene.light()->spotImage(windowSize, ratio);
    // The layer reaches past the window by the overscan share on every side. Were the share 0.1,
    // it would be 1440 x 984, starting at -120, -82.
    const QSizeF layer = QSizeF(windowSize) * (1 + 2 * BramwickUICore::LivingLightState::overscan);
    QImage frame(windowSize * ratio, QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(ratio);
    double progress = 0;
    for (auto _ : state) {
        progress = progress >= 1 ? 0 : progress + 0.01;
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.translate(-BramwickUICore::LivingLightState::overscan * windowSize.width(),
                          -BramwickUICore::LivingLightState::overscan * windowSize.height());
        // Combining with true keeps the translation above: the drift acts in the layer's own
        // coordinates, then the result is shifted. Without it the shift would be replaced.
        painter.setTransform(BramwickUICore::LivingLightState::driftTransform(progress, layer), true);
        painter.drawImage(QRectF(QPointF(0, 0), layer), spots);
    }
}

// The window's first paint of the light at a size it was not drawn at before: the spots are drawn anew.
void LivingLightSpotsDrawnAnew(benchmark::State& state)
{
    const qreal ratio = qreal(state.range(0));
    Scene scene;
    int step = 0;
    for (auto _ : state) {
        // Alternates 1 and 0, so the widths asked for are 1201, 1200, 1201 and so on, and no call
        // repeats the size of the call before it.
        step = 1 - step;
        benchmark::DoNotOptimize(scene.light()->spotImage(windowSize + QSize(step, 0), ratio));
    }
}

} // namespace

BENCHMARK(LivingLightSpotsDrawnAnew)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(LivingLightWindowFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(LivingLightSpotImageAlone)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Qt picks its platform while the application object is built, so this has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Floors::runBenchmarks(argc, argv);
    return 0;
}
