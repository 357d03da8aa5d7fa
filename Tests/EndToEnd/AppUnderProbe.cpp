/*
 * Runs the built app as a child process in a temporary home and drives it over a local socket, one
 * line of JSON per request and one per answer. `start` writes the stored settings, builds the
 * environment, launches the program and connects the socket, so it has to succeed before anything
 * that asks the app. `ask` carries every request; the waiting methods poll through it, and the
 * page, mark and focus helpers read fields of its answers. Real key and pointer input takes
 * another way, through xdotool on the X display that the app itself reports.
 */
#include "AppUnderProbe.h"

#include "DodiZavudiKit/App/Consent/TermsAcceptance.h"
#include "DodiZavudiKit/App/Lifecycle/LaunchCache.h"
#include "Platform/BundleInfo.h"
#include "Platform/Defaults.h"
#include "TestSupport/FileWriting.h"
#include "TestSupport/RunTask.h"
#include "TestSupport/TestPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <unistd.h>

namespace {

// Creates the folders above the file first, because QFile::open does not. A file that cannot be
// opened is skipped silently, and the app then starts as if it had none.
void writeJSON(const QString& path, const QJsonObject& object)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QJsonDocument(object).toJson());
}

} // namespace

// `m_home` is declared before `m_homePath` in the class, so the temporary folder exists when its
// path is read here. Members go in reverse order, so the folder is deleted only after the process
// object is gone.
AppUnderProbe::AppUnderProbe(Look look) : m_look(look), m_homePath(m_home.path()) {}

AppUnderProbe::~AppUnderProbe()
{
    // A test that stops early leaves the app running: it goes with its X server and core, the group
    // the started program leads.
    if (m_app.state() != QProcess::NotRunning) {
        ::kill(-pid_t(m_app.processId()), SIGKILL);
        // Reaps the killed process, so that QProcess is not destroyed while it still counts as
        // running.
        m_app.waitForFinished(5000);
    }
}

// Has to agree with the XDG_CACHE_HOME that `start` sets, which is the `cache` folder of this
// home.
QString AppUnderProbe::keptFontsPath() const
{
    return m_homePath + QStringLiteral("/cache/") + Platform::BundleInfo::main().bundleIdentifier() +
                                       QStringLiteral("/fonts");
}

// A missing file and an empty one both give an empty array.
QByteArray AppUnderProbe::keptForNextStart() const
{
    QFile file(keptFontsPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void AppUnderProbe::keepFromStartBefore(const QByteArray& kept)
{
    QDir().mkpath(QFileInfo(keptFontsPath()).absolutePath());
    TestSupport::writeFile(keptFontsPath(), kept);
}

// Lies under the XDG_RUNTIME_DIR that `start` sets. The file name is the value given in
// DZ_UI_PROBE, so the two have to change together.
QString AppUnderProbe::socketPath() const
{
    return m_homePath + QStringLiteral("/runtime/") + Platform::BundleInfo::main().bundleIdentifier() +
                                       QStringLiteral("/tmp/probe.sock");
}

// Falls back to the key itself when the file, the `en` table or the entry is missing. A lookup by
// name then fails with the key as the name, which shows which text was absent.
QString AppUnderProbe::pageName(const QString& key)
{
    QFile file(TestSupport::bundleDir() + QStringLiteral("/Resources/core/texts.json"));
    if (!file.open(QIODevice::ReadOnly))
        return key;
    return QJsonDocument::fromJson(file.readAll())
        .object()
        .value(QStringLiteral("en")).toObject().value(key).toString(key);
}

void AppUnderProbe::writeCoreState(const QString& userData, const QString& appearance, bool welcomed)
{
    writeJSON(
        userData +
        QStringLiteral("/lumo-health-core-state.json"),
                       {{QStringLiteral("version"), 1},
                         {QStringLiteral("welcomed"), welcomed},
                          {QStringLiteral("healthData"), QStringLiteral("demo")},
                           {QStringLiteral("settings"), QJsonObject{{QStringLiteral("appearance"), appearance}}},
                            {QStringLiteral("units"), QJsonObject()},
                             {QStringLiteral("profile"), QJsonObject()},
                              {QStringLiteral("layout"), QJsonObject{{QStringLiteral("order"), QJsonArray()},
                                                                      {QStringLiteral("hidden"), QJsonArray()}}}});
}

bool AppUnderProbe::start()
{
    const QString config = m_homePath + QStringLiteral("/config");
    const QString data = m_homePath + QStringLiteral("/data");
    const QString runtime = m_homePath + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    // The XDG rules want the runtime folder open to its owner alone, mode 0700.
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A text from `useAppearance` wins over the look: with "graphite" and Look::light, "graphite"
    // goes into both the launch settings and the core's state, so the two agree.
    const QString appearance = !m_appearance.isEmpty() ? m_appearance
                                                       : m_look == Look::dark
                                   ? QStringLiteral("dark")
                                   : QStringLiteral("light");
    // A returning user's: the terms accepted, and the appearance and language the last launch showed.
    if (!m_firstStart)
        writeJSON(config +
                  QStringLiteral("/bramwick/") + Platform::BundleInfo::main().bundleIdentifier() +
                                 QStringLiteral(".json"),
                                                {{DodiZavudiKit::TermsAcceptance::defaultsKey,
                                                  DodiZavudiKit::TermsAcceptance::currentVersion},
                                                 {DodiZavudiKit::LaunchCache::appearanceKey, appearance},
                                                 {DodiZavudiKit::LaunchCache::appLocaleKey, QStringLiteral("en")}});
    // A first start still gets a state file, with `welcomed` false; only `leaveOutCoreState`
    // leaves the file out.
    if (m_coreState)
        writeCoreState(data + QStringLiteral("/Lumo Health"), appearance, !m_firstStart);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), m_homePath);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_homePath + QStringLiteral("/cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("TMPDIR"), m_homePath);
    // English texts; a machine locale with a region also changes the units the core is told.
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    // Both of these take precedence over LANG, so a value inherited from the machine would undo
    // the line above.
    environment.remove(QStringLiteral("LANGUAGE"));
    environment.remove(QStringLiteral("LC_ALL"));
    environment.insert(QStringLiteral("DZ_UI_PROBE"), QStringLiteral("probe.sock"));
    // An inherited platform choice could keep the app off the virtual X server; the branch without
    // xvfb-run sets its own below.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // Comes after the defaults so that a test's variable replaces one of the same name, LANG for
    // example.
    environment.insert(m_extraEnvironment);
    m_environment = environment;
    // A new start can land on another display, so the remembered one is dropped.
    m_displayEnvironment = {};
    const QString app = m_program.isEmpty() ? TestSupport::bundleDir() + QStringLiteral("/dodizavudi") : m_program;
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    m_app.setProcessEnvironment(environment);
    m_app.setProcessChannelMode(QProcess::MergedChannels);
    // Runs in the child before the program is executed and makes it the leader of a new process
    // group whose id is its process id. The destructor's kill of the negative id relies on this to
    // reach the X server and the app, and without it there would be no such group to signal.
    m_app.setChildProcessModifier([] { ::setpgid(0, 0); });
    // With -a, xvfb-run looks for a free display number, so runs side by side do not collide. The
    // default screen gives the server "-screen 0 1400x1000x24".
    if (!xvfb.isEmpty()) {
        m_app.start(
            xvfb,
            {QStringLiteral("-a"),
                QStringLiteral("-s"), QStringLiteral("-screen 0 %1x%2x24").arg(m_screen.width()).arg(m_screen.height()),
                                                     app});
    } else {
        // The process holds its own copy of the environment, so the changed one has to be set
        // again. This comes after the test's extra variables and therefore overrides a platform
        // set there.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_app.setProcessEnvironment(environment);
        m_app.start(app, {});
    }
    if (!m_app.waitForStarted(10000))
        return false;
    // A started process may be only xvfb-run, with the app still to come. The socket is tried
    // until the app listens, for about 30 s, with a pause after each refused attempt.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 30000) {
        m_socket.connectToServer(socketPath());
        if (m_socket.waitForConnected(200))
            return true;
        if (m_app.state() == QProcess::NotRunning)
            return false;
        QThread::msleep(100);
    }
    return false;
}

// Strictly one request at a time: the next line to arrive is taken as the answer, with nothing to
// match it to its request. None also when the connection drops or the line is not a JSON object.
std::optional<QJsonObject> AppUnderProbe::ask(const QJsonObject& request, std::chrono::milliseconds limit)
{
    // Compact JSON holds no raw line break, since those inside strings are escaped, so the newline
    // can only mean the end of the request.
    m_socket.write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
    m_socket.flush();
    QElapsedTimer waited;
    waited.start();
    while (!m_socket.canReadLine()) {
        if (waited.elapsed() > limit.count() || m_socket.state() != QLocalSocket::ConnectedState)
            return std::nullopt;
        // Waits in slices of at most 100 ms so that the limit and the connection are checked again
        // in between.
        m_socket.waitForReadyRead(100);
    }
    const QJsonDocument answer = QJsonDocument::fromJson(m_socket.readLine());
    if (!answer.isObject())
        return std::nullopt;
    return answer.object();
}

// Asks for state and marks afresh each round, two requests one after the other, so the pair is not
// a single snapshot. An unanswered request ends the wait at once instead of using up the limit.
// The limit is checked between rounds, so a slow answer can carry the wait past it.
bool AppUnderProbe::waitFor(const std::function<bool(const QJsonObject&, const QJsonObject&)>& condition,
                            std::chrono::milliseconds limit)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < limit.count()) {
        const std::optional<QJsonObject> state = ask({{QStringLiteral("cmd"), QStringLiteral("state")}});
        const std::optional<QJsonObject> marks = ask({{QStringLiteral("cmd"), QStringLiteral("marks")}});
        if (!state || !marks)
            return false;
        if (condition(state->value(QStringLiteral("state")).toObject(),
                                   marks->value(QStringLiteral("marks")).toObject()))
            return true;
        QThread::msleep(50);
    }
    return false;
}

// A state without the `busy` field reads as false and so counts as idle.
bool AppUnderProbe::waitWhileBusy(std::chrono::milliseconds limit)
{
    return waitFor(
        [](const QJsonObject& state, const QJsonObject&) { return !state.value(QStringLiteral("busy")).toBool(); },
        limit);
}

// `page` is the id the app reports in `paintedPage`, while `nameKey` leads through `pageName` to
// the row's visible text. The list is built on the first call and lives on, so references to it
// stay valid.
const QList<AppUnderProbe::SidebarPage>& AppUnderProbe::sidebarPages()
{
    static const QList<SidebarPage> pages{
        {"overview", "macos.family.page.overview"}, {"sleep", "health.layout.section.sleep"},
        {"body", "health.layout.section.body"},     {"activity", "health.layout.section.activity"},
        {"vitals", "health.layout.section.vitals"}, {"workout", "macos.family.page.workout"},
    };
    return pages;
}

bool AppUnderProbe::waitForDashboard(std::chrono::milliseconds limit)
{
    return waitFor(
        [](const QJsonObject& state, const QJsonObject& marks) {
            return marks.contains(QStringLiteral("firstDashboardPainted")) &&
                                  state.value(QStringLiteral("shown")) == QLatin1String("page");
        },
        limit);
}

bool AppUnderProbe::showPage(const SidebarPage& page, std::chrono::milliseconds limit)
{
    // The row is found by its English text and its role, so a button with the same text is not
    // clicked instead.
    const auto clicked = ask({{QStringLiteral("cmd"), QStringLiteral("click")},
                               {QStringLiteral("name"), pageName(QLatin1String(page.nameKey))},
                                {QStringLiteral("role"), QStringLiteral("listItem")}});
    return clicked &&
           clicked->value(QStringLiteral("ok")).toBool() &&
                          waitFor(
                              [&](const QJsonObject& state, const QJsonObject&) {
                                  // All three must hold in the same state. For a page that is
                                  // already showing they can hold before the click has any effect,
                                  // so only a change of page proves that the click worked.
                                  return state.value(QStringLiteral("paintedPage")) == QLatin1String(page.page) &&
                                                     state.value(QStringLiteral("shown")) == QLatin1String("page") &&
                                                                 !state.value(QStringLiteral("busy")).toBool();
                              },
                              limit);
}

// Gives -1 for a mark not set or an app that does not answer, which keeps a real mark of 0
// distinct from a missing one.
double AppUnderProbe::mark(const char* name)
{
    const auto marks = ask({{QStringLiteral("cmd"), QStringLiteral("marks")}});
    return marks ? marks->value(QStringLiteral("marks")).toObject().value(QLatin1String(name)).toDouble(-1) : -1;
}

std::optional<int> AppUnderProbe::quit()
{
    // The answer is ignored because the app may end before sending one; the dropped connection
    // then ends the wait early. Whether it quit is judged by the process alone.
    ask({{QStringLiteral("cmd"), QStringLiteral("quit")}}, std::chrono::seconds(2));
    return waitForEnd();
}

// None also for a second call after the end, because waitForFinished returns false for a process
// that has already finished. A process still running at the limit is left alone here, and the
// destructor kills it.
std::optional<int> AppUnderProbe::waitForEnd(std::chrono::milliseconds limit)
{
    if (!m_app.waitForFinished(int(limit.count())))
        return std::nullopt;
    return m_app.exitStatus() == QProcess::NormalExit ? std::optional<int>(m_app.exitCode()) : std::nullopt;
}

// Reading consumes the buffer, hence the cast, so each call gives only what came since the last
// one. A test that needs the text twice has to keep it. Error output is included, as the channels
// are merged.
QString AppUnderProbe::output() const { return QString::fromUtf8(const_cast<QProcess&>(m_app).readAll()); }

QProcessEnvironment AppUnderProbe::displayEnvironment()
{
    // The app keeps its display for its whole run: asked once.
    if (!m_displayEnvironment.isEmpty())
        return m_displayEnvironment;
    // A failed or empty answer is not remembered, so the next call asks again.
    const std::optional<QJsonObject> display = ask({{QStringLiteral("cmd"), QStringLiteral("display")}});
    if (!display || display->value(QStringLiteral("display")).toString().isEmpty())
        return {};
    // Starts from the app's own environment, so that a second launch finds the same home and
    // runtime folder as the running app.
    m_displayEnvironment = m_environment;
    m_displayEnvironment.insert(QStringLiteral("DISPLAY"), display->value(QStringLiteral("display")).toString());
    m_displayEnvironment.insert(QStringLiteral("XAUTHORITY"), display->value(QStringLiteral("xauthority")).toString());
    // Otherwise a second launch would be told to open a probe of its own under the same socket
    // name.
    m_displayEnvironment.remove(QStringLiteral("DZ_UI_PROBE"));
    return m_displayEnvironment;
}

std::optional<int> AppUnderProbe::launchAgain(const QStringList& arguments)
{
    const QProcessEnvironment environment = displayEnvironment();
    if (environment.isEmpty())
        return std::nullopt;
    QProcess again;
    again.setProcessEnvironment(environment);
    again.setProcessChannelMode(QProcess::MergedChannels);
    again.start(m_program.isEmpty() ? TestSupport::bundleDir() + QStringLiteral("/dodizavudi") : m_program, arguments);
    if (!again.waitForFinished(20000)) {
        // Only the second launch is killed; the app under test keeps running.
        again.kill();
        again.waitForFinished(2000);
        return std::nullopt;
    }
    return again.exitStatus() == QProcess::NormalExit ? std::optional<int>(again.exitCode()) : std::nullopt;
}

bool AppUnderProbe::xdotool(const QStringList& arguments)
{
    const QProcessEnvironment environment = displayEnvironment();
    if (environment.isEmpty())
        return false;
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral("xdotool"), arguments);
    // An xdotool that is not installed fails to start, and waitForFinished then returns false.
    return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

bool AppUnderProbe::pressKeys(const QStringList& keys)
{
    // The keys {"Tab", "Return"} become `xdotool key --delay 60 Tab Return`, with the delay in
    // milliseconds.
    if (!xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")} + keys))
        return false;
    // The app has seen the keys once it answers the next request.
    QThread::msleep(150);
    return ask({{QStringLiteral("cmd"), QStringLiteral("state")}}).has_value();
}

// Takes the first listed window of that class. With --sync, xdotool returns only once the window
// has the focus, so keys sent right after reach it.
bool AppUnderProbe::focusWindow(const QString& className)
{
    const auto display = ask({{QStringLiteral("cmd"), QStringLiteral("display")}});
    if (!display)
        return false;
    for (const QJsonValue& window : display->value(QStringLiteral("windows")).toArray()) {
        if (window[QStringLiteral("class")].toString() == className)
            return xdotool(
                {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window[QStringLiteral("id")].toString()});
    }
    return false;
}

QJsonObject AppUnderProbe::focus()
{
    const auto answer = ask({{QStringLiteral("cmd"), QStringLiteral("focus")}});
    return answer ? answer->value(QStringLiteral("focus")).toObject() : QJsonObject();
}
