#pragma once

// The settings store over the shared fake backend and host.
#include "../../DodiZavudiKitTests/SettingsStoreTestFixture.h"

#include "DodiZavudiApp/CoreModel.h"

#include "BramwickUI/Environment.h"
#include "Platform/DayChange.h"
#include "Platform/SleepWake.h"
#include "Platform/TimeZoneSource.h"
#include "TestSupport/FakePasteboard.h"
#include "TestSupport/FakeWorkspace.h"
#include "TestSupport/ManualSleepWake.h"
#include "TestSupport/ManualTimeZoneSource.h"
#include "TestSupport/TestPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QWidget>

// A settings store over the fake backend, views over it, and renders of them; a core model that is
// never started, for the views that read it.
class SettingsViewTest : public SettingsStoreTest {
protected:
    DodiZavudiApp::CoreModel& model()
    {
        if (!m_model) {
            DodiZavudiApp::CoreModel::Setup s;
            s.identity = DodiZavudiKit::AppIdentity{QStringLiteral("Lumo Health"), QStringLiteral("ch.test.health")};
            s.environment = QProcessEnvironment();
            s.standardRoot = m_home.filePath(QStringLiteral("support"));
            s.resourceFolder = TestSupport::bundleDir() + QStringLiteral("/Resources");
            s.preferredLanguages = {QStringLiteral("en-US")};
            s.clock = &clock;
            s.defaults = &defaults;
            s.timeZones = &m_zones;
            s.wake = &m_wake;
            s.dayChange = &m_dayChange;
            s.appearance = &m_appearance;
            s.workspace = &workspace;
            s.pasteboard = &pasteboard;
            m_model = std::make_unique<DodiZavudiApp::CoreModel>(std::move(s));
        }
        return *m_model;
    }

    // Runs the event loop a few turns, so deferred deletions and layouts settle.
    static void settle()
    {
        for (int turn = 0; turn < 6; ++turn) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    // A snapshot in which the given sources are connected.
    static DodiZavudiKit::SettingsSnapshot connected(std::initializer_list<SourceID> sources)
    {
        DodiZavudiKit::SettingsSnapshot loaded = snapshot();
        for (const SourceID source : sources) {
            switch (source) {
            case SourceID::withings:
                loaded.secrets.withings = true;
                break;
            case SourceID::ultrahuman:
                loaded.secrets.ultrahuman = true;
                break;
            case SourceID::strava:
                loaded.secrets.strava = true;
                break;
            case SourceID::oura:
                loaded.secrets.oura = true;
                break;
            case SourceID::polar:
                loaded.secrets.polar = true;
                break;
            case SourceID::whoop:
                loaded.secrets.whoop = true;
                break;
            case SourceID::intervals_icu:
                loaded.secrets.intervals = true;
                break;
            default:
                break;
            }
        }
        return loaded;
    }

    static QString renderFolder()
    {
        const QString folder = TestSupport::bundleDir() + QStringLiteral("/../renders/settings");
        QDir().mkpath(folder);
        return folder;
    }

    // Saves the widget at the size in the light and the dark scheme as <name>-<size>-<scheme>.png.
    static void render(QWidget& widget, const QString& name, QSize size)
    {
        auto& environment = BramwickUI::Environment::install(&widget);
        for (const bool dark : {false, true}) {
            environment.set(
                BramwickUI::EnvironmentKeys::colorScheme,
                std::optional(dark ? BramwickTokens::ColorScheme::dark : BramwickTokens::ColorScheme::light));
            widget.resize(size);
            widget.show();
            settle();
            widget.update();
            const QString file = QStringLiteral("%1/%2-%3x%4-%5.png")
                                                    .arg(renderFolder(), name)
                                                    .arg(size.width())
                                                    .arg(size.height())
                                                    .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"));
            EXPECT_TRUE(widget.grab().save(file)) << file.toStdString();
            expectNoTextCut(widget, file);
        }
    }

    // What a reader would notice first in a render: a page with nothing on it, or a label whose text
    // does not fit the room it was given (cut at its end or its last lines).
    static void expectNoTextCut(const QWidget& page, const QString& render)
    {
        const QList<QLabel*> labels = page.findChildren<QLabel*>();
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const QLabel* label) { return label->isVisible(); }))
            << "nothing to read in " << render.toStdString();
        for (const QLabel* label : labels) {
            if (!label->isVisible() || label->text().isEmpty())
                continue;
            const bool fits = label->wordWrap() ? label->heightForWidth(label->width()) <= label->height() + 1
                                                : label->sizeHint().width() <= label->width() + 1;
            EXPECT_TRUE(fits) << "cut: \"" << label->text().toStdString() << "\" in " << render.toStdString() << " at "
                              << label->width() << "x" << label->height();
        }
    }

private:
    QTemporaryDir m_home;
    Platform::ManualTimeZoneSource m_zones;
    Platform::ManualSleepWake m_wake;
    Platform::DayChange m_dayChange{clock, m_zones, m_wake};

protected:
    Platform::Defaults defaults{m_home.filePath(QStringLiteral("defaults.json"))};
    Platform::FakeWorkspace workspace;
    Platform::FakePasteboard pasteboard;

private:
    Platform::Appearance m_appearance{defaults};
    std::unique_ptr<DodiZavudiApp::CoreModel> m_model;
};
