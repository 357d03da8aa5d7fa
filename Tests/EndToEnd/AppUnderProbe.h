#pragma once

#include <QJsonObject>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <optional>

// The built app in a fresh home of its own (terms accepted, the stand-in's state welcomed with its
// demo data), under a virtual X server when there is one, else offscreen, with its UI probe on.
class AppUnderProbe {
public:
    enum class Look { light, dark };
    struct SidebarPage {
        const char* page;
        const char* nameKey;
    };

    // The pages in sidebar order, with the text key of each row's name.
    static const QList<SidebarPage>& sidebarPages();

    explicit AppUnderProbe(Look look);
    ~AppUnderProbe();

    // The next start is a first start: the terms not accepted and the core's state not welcomed, so
    // the app opens its whole onboarding.
    void startFirstTime() { m_firstStart = true; }
    // Before start: no core state file at all, as on a machine the core never ran on.
    void leaveOutCoreState() { m_coreState = false; }
    // What the app keeps in the user's caches for its next start (the fonts it drew with), after it
    // ended; and, before start, what a start before it kept, as a returning user's start finds it.
    QByteArray keptForNextStart() const;
    void keepFromStartBefore(const QByteArray& kept);

    bool start();
    // One request and its answer; none when the app does not answer in time.
    std::optional<QJsonObject> ask(const QJsonObject& request,
                                   std::chrono::milliseconds limit = std::chrono::seconds(10));
    bool waitFor(const std::function<bool(const QJsonObject& state, const QJsonObject& marks)>& condition,
                 std::chrono::milliseconds limit);
    bool waitForDashboard(std::chrono::milliseconds limit = std::chrono::seconds(90));
    // Waits until the dashboard neither loads nor syncs: until then its pages let clicks pass, and a
    // user waits for the dimmed page to brighten.
    bool waitWhileBusy(std::chrono::milliseconds limit = std::chrono::seconds(30));
    // Clicks the page's sidebar row and waits until that page painted and the dashboard stopped loading.
    bool showPage(const SidebarPage& page, std::chrono::milliseconds limit = std::chrono::seconds(20));
    double mark(const char* name);
    // Asks the app to quit and waits for its end; the exit code, none when it had to be killed.
    std::optional<int> quit();
    QString output() const;
    const QString& home() const { return m_homePath; }

    // The stand-in core's state file in its user-data folder: the demo's data, the appearance setting.
    static void writeCoreState(const QString& userData, const QString& appearance, bool welcomed);

    // The page names of the English text table the bundle carries.
    static QString pageName(const QString& key);

    // Starts this program in place of the built bundle's (an installed copy); call before start().
    void useProgram(const QString& program) { m_program = program; }
    // The virtual X server's screen size (1400 x 1000 unless set); call before start().
    void useScreen(QSize size) { m_screen = size; }
    // The app's X display and authority file, as the probe reports them; empty without X.
    QProcessEnvironment displayEnvironment();
    // Launches the app once more in the same home and display, as a user starting it again, and
    // waits for that launch to end; its exit code, none when it did not end in time.
    std::optional<int> launchAgain(const QStringList& arguments);
    // Waits for the app to end by itself; its exit code, none when it did not end in time or crashed.
    std::optional<int> waitForEnd(std::chrono::milliseconds limit = std::chrono::seconds(20));
    // Real X input: xdotool with the arguments on the app's display; whether it succeeded.
    bool xdotool(const QStringList& arguments);
    // Presses keys as a user does, through the X server the app runs on (xdotool key names).
    bool pressKeys(const QStringList& keys);
    // Before start: one more variable in the app's environment.
    void setEnvironment(const QString& key, const QString& value) { m_extraEnvironment.insert(key, value); }
    // Gives the X input focus to the app's shown window of that class, as a window manager would.
    bool focusWindow(const QString& className);
    // The focused widget as the probe reports it; empty when the app does not answer.
    QJsonObject focus();
    // Before start: the stored appearance setting as this text ("graphite", "system", ...) in place of the look's.
    void useAppearance(const QString& appearance) { m_appearance = appearance; }

private:
    QString socketPath() const;
    QString keptFontsPath() const;

    Look m_look;
    bool m_firstStart = false;
    bool m_coreState = true;
    QTemporaryDir m_home;
    QString m_homePath;
    QProcess m_app;
    QLocalSocket m_socket;
    QProcessEnvironment m_environment;
    QString m_program;
    QSize m_screen{1400, 1000};
    QProcessEnvironment m_extraEnvironment;
    QProcessEnvironment m_displayEnvironment;
    QString m_appearance;
};
