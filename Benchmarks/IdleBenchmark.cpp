// What a window left alone costs. The built app on the overview over ten years of demo data, through
// its UI probe under a virtual X server: its CPU time (and its core's, apart) over a stretch of idle,
// at 1200 x 680 and 2560 x 1440, with the living light on and off, with the accessibility bridge off
// and on (a private session bus with the AT-SPI registry), fresh and after a round of every page, the
// focus view and the settings window;
// beside a bare Qt Widgets window of the same size idling under its own virtual X server (the floor).
// And one breathing step of the signet, the region it repaints over the living light and the sidebar,
// beside repainting that region of a bare window. --idle_seconds=N sets the stretch (30 by default).
#include "../Tests/EndToEnd/AppUnderProbe.h"
#include "AppBenchmarkMain.h"

#include "BramwickTokens/FamilyApp.h"
#include "BramwickUI/Family/AppSignet.h"
#include "BramwickUI/Family/FamilySidebarColumn.h"
#include "BramwickUI/Family/LivingLight.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <csignal>
#include <cstring>
#include <memory>

namespace {

int idleSeconds = 30;
const QSize sizes[] = {{1200, 680}, {2560, 1440}};
constexpr unsigned long settlingSeconds = 5;

// User and system time of one process, in seconds; 0 once it is gone.
double cpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    return double(fields[11].toLongLong() + fields[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

QList<qint64> childrenOf(qint64 pid)
{
    QList<qint64> children;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(tasks + u'/' + task + QStringLiteral("/children"));
        if (file.open(QIODevice::ReadOnly))
            for (const QByteArray& child : file.readAll().split(' '))
                if (!child.trimmed().isEmpty())
                    children.append(child.trimmed().toLongLong());
    }
    return children;
}

double childrenSeconds(const QList<qint64>& children)
{
    double total = 0;
    for (const qint64 child : children)
        total += cpuSeconds(child);
    return total;
}

// A session bus of its own with the accessibility bus and registry on it, and Qt's bridge forced on,
// as for someone with a screen reader; the environment goes back as it was when it ends.
class AccessibilityBridge {
public:
    bool start()
    {
        m_bus.start(QStringLiteral("dbus-daemon"),
                                   {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                                                QStringLiteral("--print-address")});
        if (!m_bus.waitForStarted() || !m_bus.waitForReadyRead(5000))
            return false;
        const QByteArray address = m_bus.readLine().trimmed();
        m_before = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        m_launcher.start(QStringLiteral("/usr/libexec/at-spi-bus-launcher"), {QStringLiteral("--launch-immediately")});
        if (!m_launcher.waitForStarted())
            return false;
        QThread::sleep(1);
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        return true;
    }
    ~AccessibilityBridge()
    {
        qunsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
        if (!m_before.isNull())
            qputenv("DBUS_SESSION_BUS_ADDRESS", m_before);
        for (QProcess* process : {&m_launcher, &m_bus}) {
            process->terminate();
            if (!process->waitForFinished(3000))
                process->kill();
        }
    }

private:
    QProcess m_bus;
    QProcess m_launcher;
    QByteArray m_before;
};

std::optional<qint64> pidOf(AppUnderProbe& app)
{
    const auto answer = app.ask({{QStringLiteral("cmd"), QStringLiteral("process")}});
    if (!answer || !answer->value(QStringLiteral("ok")).toBool())
        return std::nullopt;
    return qint64(answer->value(QStringLiteral("pid")).toDouble());
}

// Every page (the workouts among them), the focus view and the settings window opened and closed.
void tour(AppUnderProbe& probe)
{
    const QList<AppUnderProbe::SidebarPage>& pages = AppUnderProbe::sidebarPages();
    for (qsizetype i = 1; i <= pages.size(); ++i)
        probe.showPage(pages[i % pages.size()]);
    for (const auto& [open, close] : {std::pair{QStringLiteral("openFocus"), QStringLiteral("closeFocus")},
                                                std::pair{QStringLiteral("openSettings"), QString()}}) {
        probe.ask({{QStringLiteral("cmd"), open}});
        QThread::sleep(2);
        if (close.isEmpty())
            probe.ask({{QStringLiteral("cmd"), QStringLiteral("closeWindow")},
                        {QStringLiteral("kind"), QStringLiteral("settings")}});
        else
            probe.ask({{QStringLiteral("cmd"), close}});
    }
}

// Arguments: size index, living light, accessibility bridge, the tour taken first.
void BM_AppIdleOnOverview(benchmark::State& state)
{
    const QSize size = sizes[state.range(0)];
    const bool light = state.range(1) != 0;
    std::unique_ptr<AccessibilityBridge> bridge;
    if (state.range(2) != 0) {
        bridge = std::make_unique<AccessibilityBridge>();
        if (!bridge->start()) {
            state.SkipWithError("no accessibility bus here");
            return;
        }
    }
    const bool toured = state.range(3) != 0;
    double app = 0, core = 0;
    for (auto _ : state) {
        AppUnderProbe probe(AppUnderProbe::Look::light);
        probe.useScreen(size + QSize(100, 100));
        std::optional<qint64> pid;
        if (!probe.start() || !probe.waitForDashboard() || !(pid = pidOf(probe))) {
            state.SkipWithError("the app showed no dashboard");
            return;
        }
        probe.ask({{QStringLiteral("cmd"), QStringLiteral("livingLight")}, {QStringLiteral("on"), light}});
        probe.ask({{QStringLiteral("cmd"), QStringLiteral("resizeWindow")},
                    {QStringLiteral("width"), size.width()}, {QStringLiteral("height"), size.height()}});
        if (toured)
            tour(probe);
        QThread::sleep(settlingSeconds);
        const QList<qint64> children = childrenOf(*pid);
        const double appBefore = cpuSeconds(*pid);
        const double coreBefore = childrenSeconds(children);
        QThread::sleep(idleSeconds);
        app = 100 * (cpuSeconds(*pid) - appBefore) / idleSeconds;
        core = 100 * (childrenSeconds(children) - coreBefore) / idleSeconds;
        probe.quit();
    }
    state.SetLabel(QStringLiteral("%1x%2 light %3 bridge %4%5")
            .arg(size.width())
            .arg(size.height())
            .arg(light ? QStringLiteral("on")
                       : QStringLiteral("off"))
                             .arg(bridge ? QStringLiteral("on")
                                         : QStringLiteral("off"))
                                               .arg(toured ? QStringLiteral(" after pages, focus view and settings")
                                                           : QString())
                                                                 .toStdString());
    state.counters["app_cpu_percent"] = app;
    state.counters["core_cpu_percent"] = core;
}
BENCHMARK(BM_AppIdleOnOverview)
    ->ArgsProduct({{0, 1}, {1, 0}, {0, 1}, {0}})
    ->Args({0, 1, 0, 1})
    ->Args({1, 1, 1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// The floor: this program showing a bare window of that size under a virtual X server, idle.
void BM_BareWindowIdle(benchmark::State& state)
{
    const QSize size = sizes[state.range(0)];
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    if (xvfb.isEmpty()) {
        state.SkipWithError("no virtual X server");
        return;
    }
    double percent = 0;
    for (auto _ : state) {
        QProcess bare;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        bare.setProcessEnvironment(environment);
        bare.start(
            xvfb,
            {QStringLiteral("-a"), QStringLiteral("-s"),
                                       QStringLiteral("-screen 0 %1x%2x24").arg(size.width() + 100).arg(size.height() + 100),
                                           QCoreApplication::applicationFilePath(),
                                           QStringLiteral("--bare-window=%1x%2").arg(size.width()).arg(size.height())});
        if (!bare.waitForReadyRead(20000)) {
            state.SkipWithError("the bare window did not start");
            return;
        }
        const qint64 pid = bare.readLine().trimmed().toLongLong();
        QThread::sleep(settlingSeconds);
        const double before = cpuSeconds(pid);
        QThread::sleep(idleSeconds);
        percent = 100 * (cpuSeconds(pid) - before) / idleSeconds;
        ::kill(pid, SIGTERM);
        bare.waitForFinished(5000);
    }
    state.SetLabel(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
    state.counters["cpu_percent"] = percent;
}
BENCHMARK(BM_BareWindowIdle)->DenseRange(0, 1)->Iterations(1)->Unit(benchmark::kSecond);

// A sidebar with its signet over the living light, as the dashboard has it, at 1200 x 680.
struct SignetScene {
    std::unique_ptr<BramwickUI::LivingLightRoot> root;
    BramwickUI::SignetHalo* halo = nullptr;

    SignetScene()
    {
        auto* body = new QWidget;
        auto* split = new QHBoxLayout(body);
        split->setContentsMargins(0, 0, 0, 0);
        auto* sidebar = new BramwickUI::FamilySidebarColumn(BramwickTokens::FamilyApp::dodiZavudi,
                                                            QStringLiteral("Lumo Health"), nullptr);
        sidebar->setFixedWidth(220);
        split->addWidget(sidebar);
        split->addStretch(1);
        root.reset(BramwickUI::familyLivingLight(body, BramwickTokens::FamilyApp::dodiZavudi, 12.0, true));
        root->resize(sizes[0]);
        root->show();
        QCoreApplication::processEvents();
        halo = root->findChild<BramwickUI::SignetHalo*>();
    }
    QRect stepArea() const { return halo ? QRect(halo->mapTo(root.get(), QPoint()), halo->size()) : QRect(); }
};

// One breathing step: the signet's halo, and with it the light, the sidebar and the orb under and
// over it, painted again (into a picture of the window, as the window's own paint would).
void BM_BreathingStep(benchmark::State& state)
{
    SignetScene scene;
    const QRect area = scene.stepArea();
    if (area.isEmpty()) {
        state.SkipWithError("no signet halo");
        return;
    }
    QImage frame(sizes[0], QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        scene.root->render(&frame, area.topLeft(), QRegion(area));
    state.counters["area_px"] = area.width() * area.height();
}
BENCHMARK(BM_BreathingStep)->Unit(benchmark::kMicrosecond);

// The floor: the same area of a bare window painted again.
void BM_BareWindowAreaRepaint(benchmark::State& state)
{
    const QRect area = SignetScene().stepArea();
    QWidget bare;
    bare.resize(sizes[0]);
    bare.show();
    QImage frame(sizes[0], QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        bare.render(&frame, area.topLeft(), QRegion(area));
}
BENCHMARK(BM_BareWindowAreaRepaint)->Unit(benchmark::kMicrosecond);

int runBareWindow(int argc, char** argv, const char* size)
{
    QApplication app(argc, argv);
    QWidget window;
    const QList<QByteArray> sides = QByteArray(size).split('x');
    window.resize(sides.value(0).toInt(), sides.value(1).toInt());
    window.show();
    printf("%lld\n", qint64(QCoreApplication::applicationPid()));
    fflush(stdout);
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--bare-window=", 14) == 0)
            return runBareWindow(argc, argv, argv[i] + 14);
        if (std::strncmp(argv[i], "--idle_seconds=", 15) == 0)
            idleSeconds = std::max(1, std::atoi(argv[i] + 15));
    }
    return Floors::runAppBenchmarks(argc, argv);
}
