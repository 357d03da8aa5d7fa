#pragma once

#include "DodiZavudiApp/Shell/AppWindows.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

// Windows and services of the delegate that only record what they were asked.
class FakeSettingsWindows final : public DodiZavudiApp::SettingsWindows {
public:
    // The window has no parent to delete it. If it was destroyed earlier, the QPointer is null and
    // the delete does nothing.
    ~FakeSettingsWindows() override { delete m_window; }

    QWidget* window() const override { return m_window; }
    void show(std::optional<DodiZavudiUI::SettingsSection> section) override
    {
        shownSections.append(section);
        // A window is made on the first call, and again only if the last one was destroyed. So
        // made counts windows, while shownSections has an entry for every call.
        if (!m_window) {
            m_window = new QLabel(QStringLiteral("settings"));
            ++made;
        }
        m_window->show();
    }

    int made = 0;
    QList<std::optional<DodiZavudiUI::SettingsSection>> shownSections;

private:
    QPointer<QWidget> m_window;
};

class FakeAppUpdates final : public DodiZavudiApp::AppUpdates {
public:
    bool isConfigured() const override { return configured; }
    bool isRunning() const override { return running; }
    bool canCheck() const override { return checkable; }
    void start(const QString&, bool terms) override
    {
        starts.append(terms ? QStringLiteral("start terms") : QStringLiteral("start"));
    }
    void startAfterBackgroundHold(const QString&, TermsAccepted) override { starts.append(QStringLiteral("held")); }
    void backgroundHoldReleased() override { starts.append(QStringLiteral("released")); }
    void checkForUpdates() override { ++checks; }
    // Both flags change before the signal, so a listener that reads them sees the new pair. A
    // change to configured sends no signal itself and is noticed with the next call here.
    void set(bool isRunning, bool canCheckNow)
    {
        running = isRunning;
        checkable = canCheckNow;
        Q_EMIT stateChanged();
    }

    bool configured = true;
    bool running = false;
    bool checkable = false;
    int checks = 0;
    QStringList starts;
};

class FakeWindows final : public DodiZavudiApp::AppWindowFactory {
public:
    QWidget* makeMainWindow(DodiZavudiApp::CoreModel&, DodiZavudiApp::AppDelegate&) override
    {
        ++mainWindows;
        auto* window = new QWidget;
        (new QVBoxLayout(window))->addWidget(new QLabel(QStringLiteral("dashboard")));
        return window;
    }
    QWidget* makeOnboarding(DodiZavudiApp::CoreModel&, DodiZavudiApp::AppDelegate&) override
    {
        return new QLabel(QStringLiteral("onboarding"));
    }
    std::unique_ptr<DodiZavudiApp::SettingsWindows> makeSettings(DodiZavudiApp::CoreModel&,
                                                                 DodiZavudiApp::AppDelegate&) override
    {
        auto made = std::make_unique<FakeSettingsWindows>();
        // Taken before ownership moves to the caller; the pointer is valid only as long as the
        // caller keeps the object.
        settings = made.get();
        return made;
    }
    std::unique_ptr<DodiZavudiApp::AppUpdates> makeUpdates(DodiZavudiApp::CoreModel&) override
    {
        auto made = std::make_unique<FakeAppUpdates>();
        updates = made.get();
        return made;
    }
    QWidget* openIncoming(DodiZavudiApp::CoreModel&, const QList<QUrl>& files) override
    {
        incoming.append(files);
        // No window is made for incoming files, so callers get null and a test looks at the
        // recorded list instead.
        return nullptr;
    }
    void backupDialog(DodiZavudiApp::CoreModel&, Backup kind) override { backups.append(kind); }

    int mainWindows = 0;
    FakeSettingsWindows* settings = nullptr;
    FakeAppUpdates* updates = nullptr;
    QList<QList<QUrl>> incoming;
    QList<Backup> backups;
};
