// One frame of the onboarding's night sky at 720 x 680 at pixel ratios 1 and 2, and one frame of the
// whole stage mid-zoom with the welcome's picture drawn through the camera; a frame at 30 fps has 33 ms.
#include "BenchmarkMain.h"
#include "DodiZavudiApp/Onboarding/OnboardingSky.h"
#include "DodiZavudiApp/Onboarding/OnboardingStageView.h"
#include "DodiZavudiApp/Onboarding/OnboardingWelcome.h"
#include "DodiZavudiKit/Onboarding/OnboardingFlow.h"

#include "BramwickUI/AnimationClock.h"
#include "TestSupport/ManualClock.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

using namespace DodiZavudiApp;
using namespace DodiZavudiKit;

namespace {

// Gives an image of 720 x 680 units, 1440 x 1360 pixels at ratio 2. Its pixels start
// uninitialised, so callers must fill it before painting.
QImage frame(int ratio)
{
    QImage image(720 * ratio, 680 * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    return image;
}

void OnboardingSkyFrame(benchmark::State& state)
{
    QImage image = frame(int(state.range(0)));
    OnboardingSky sky;
    sky.page = OnboardingPage::forSource(OnboardingSource::accounts);
    sky.ready = {OnboardingSource::apple};
    // Kept in a qreal because the steps are tiny beside the value: near 800000000 a 32-bit float
    // can only move in steps of 64, and adding 1/30 would change nothing.
    qreal time = 800000000;
    for (auto _ : state) {
        // Paint blends over what is there, so without clearing, each frame would pile up on the
        // one before. The clearing is part of the measured time.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        sky.paint(painter, time);
        time += 1.0 / 30;
    }
}

void OnboardingStageMidZoom(benchmark::State& state)
{
    QImage image = frame(int(state.range(0)));
    OnboardingFlow flow(false, false, false);
    Platform::ManualClock clock;
    OnboardingMotion motion{&clock, [] { return false; }};
    // The text lookup hands back the key itself, so the welcome draws its keys as text and needs
    // no translations loaded.
    auto* welcome = new OnboardingWelcome(OnboardingTexts{[](const QString& key, const auto&) { return key; }}, [] {});
    welcome->setRowsShown(6);
    OnboardingStageView stage(flow, welcome, motion);
    // Camera and opacity are held halfway for the whole run. Only the time passed to the paint
    // changes, so every iteration measures the same point of the zoom.
    stage.setCamera(0.5);
    stage.setWelcomeOpacity(0.5);
    qreal time = 800000000;
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        stage.paintStage(painter, time);
        time += 1.0 / 30;
    }
}

} // namespace

BENCHMARK(OnboardingSkyFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(OnboardingStageMidZoom)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BramwickUI::AnimationClock::shared().setInstant(true);
    Floors::runBenchmarks(argc, argv);
    return 0;
}
