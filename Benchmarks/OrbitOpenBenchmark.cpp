// Opening the orbit over a 1440 x 900 window, from the toggle to the first painted frame (grab, frost,
// layout, paint), beside grabbing that window alone (the floor).
#include "BenchmarkMain.h"
#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/AnimationClock.h"
#include "BramwickUI/Family/FamilyOrbitGlass.h"
#include "BramwickUI/Family/FamilyOrbitOverlayRoot.h"
#include "BramwickUI/Family/FamilyOrbitPresenting.h"
#include "BramwickUI/Family/FamilyOrbitSource.h"
#include "BramwickUI/Family/FamilyTextLine.h"
#include "TestSupport/ManualClock.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGridLayout>
#include <QThreadPool>

#include <memory>

using namespace BramwickUI;
using BramwickTokens::FamilyApp;

namespace {

// Used for both the window and the image the orbit is rendered into, so the two match at pixel
// ratio 1.
constexpr QSize windowSize(1440, 900);

// Answers with fixed data and ignores every command, so opening the orbit waits on no real app
// states and each iteration meets the same eight running members.
class StillSource : public FamilyOrbitSource {
public:
    FamilyOrbitModel model() const override
    {
        FamilyOrbitModel family{FamilyApp::dodiZavudi, true, {}};
        const QList<FamilyApp> apps{FamilyApp::fennow, FamilyApp::backTrail, FamilyApp::ledra, FamilyApp::horalind,
                                    FamilyApp::fragmo, FamilyApp::glimra,    FamilyApp::ranke, FamilyApp::steerhold};
        for (FamilyApp app : apps)
            family.members.append({app, BramwickTokens::rawValue(app), FamilyOrbitState::running()});
        return family;
    }
    FamilyOrbitStrings strings() const override
    {
        return {QStringLiteral("Lumo"), QStringLiteral("Geschlossen"), QStringLiteral("Läuft")};
    }
    void open() override {}
    void close() override {}
    // Completes without suspending, so awaiting it adds no trip through the event loop.
    QCoro::Task<> refresh() override { co_return; }
    void select(FamilyApp) override {}
    void selectLumo() override {}
};

// Builds 24 text lines in eight rows of three; i = 7 lands in row 2, column 1 as "Zeile 8". The
// caller owns the widget, and the layout and lines go with it.
std::unique_ptr<QWidget> window()
{
    auto shown = std::make_unique<QWidget>();
    auto* grid = new QGridLayout(shown.get());
    for (int i = 0; i < 24; ++i)
        grid->addWidget(new FamilyTextLine(QStringLiteral("Zeile %1 des Inhalts").arg(i + 1), 13, QFont::Normal,
                                                          FamilyTextLine::token(BramwickTokens::FamilyTokens::text)),
                                           i / 3, i % 3);
    shown->resize(windowSize);
    // The window is never shown, so the styling and layout that showing would bring are forced
    // here, before the first grab.
    shown->ensurePolished();
    grid->activate();
    return shown;
}

// The real path: the toggle grabs the window, the picture is frosted on a worker, and the orbit opens
// (instantly here, so the frame is the open orbit) and paints.
void OrbitOpenToFirstFrame(benchmark::State& state)
{
    const std::unique_ptr<QWidget> shown = window();
    StillSource source;
    Platform::ManualClock time;
    AnimationClock animations(time);
    // The manual clock is never advanced in this benchmark, so animations are made instant rather
    // than left to wait for time to pass.
    animations.setInstant(true);
    QImage frame(windowSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        FamilyOrbitPresenting::toggle(source, QStringLiteral("Lumo Health"), shown.get(), animations, time);
        FamilyOrbitOverlayRoot* overlay = FamilyOrbitPresenting::openOver(shown.get());
        // Waiting for the pool lets the worker finish, and processing events then delivers what it
        // queued for this thread. Both repeat until the orbit reports itself expanded, since one
        // round may not be enough.
        while (!overlay->phase().expanded()) {
            QThreadPool::globalInstance()->waitForDone();
            QCoreApplication::processEvents();
        }
        overlay->render(&frame);
        // Removing the overlay is kept out of the timing, but it must happen in every iteration so
        // that the next toggle opens a new orbit instead of meeting one already open.
        state.PauseTiming();
        delete overlay;
        state.ResumeTiming();
    }
}

// The frosting alone, on the window's picture.
void FrostWindowPicture(benchmark::State& state)
{
    const std::unique_ptr<QWidget> shown = window();
    // Grabbed once ahead of the loop, so the cost of the grab stays out of the frosting's time.
    const QImage picture = shown->grab().toImage();
    for (auto _ : state)
        benchmark::DoNotOptimize(FamilyOrbitGlass::frosted(picture));
}

void WindowGrabAlone(benchmark::State& state)
{
    const std::unique_ptr<QWidget> shown = window();
    // The conversion to an image is included, as the frosting takes its picture in that form.
    for (auto _ : state)
        benchmark::DoNotOptimize(shown->grab().toImage());
}

} // namespace

BENCHMARK(OrbitOpenToFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(FrostWindowPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(WindowGrabAlone)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Floors::runBenchmarks(argc, argv);
    return 0;
}
