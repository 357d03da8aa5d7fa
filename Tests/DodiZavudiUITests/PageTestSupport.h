#pragma once

#include "UITestSupport.h"

#include "DodiZavudiKitTests/DashboardFixtures.h"
#include "TestSupport/AccessibleLookup.h"
#include "TestSupport/FakeDashboardBackend.h"

#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"
#include "Platform/Defaults.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace UITest {

inline QString fixture(const QString& name)
{
    QFile file(TestSupport::fixturesDir() + QStringLiteral("/dashboard/") + name);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

// The English texts the dashboard uses, as the stand-in core delivers them.
inline DodiZavudiKit::Messages recordedTexts()
{
    const QJsonObject root = QJsonDocument::fromJson(fixture(QStringLiteral("texts-en.json")).toUtf8()).object();
    QHash<QString, QString> table;
    const QJsonObject messages = root.value(QStringLiteral("messages")).toObject();
    for (auto it = messages.begin(); it != messages.end(); ++it)
        table.insert(it.key(), it.value().toString());
    return DodiZavudiKit::Messages(root.value(QStringLiteral("locale")).toString(), table);
}

// A real dashboard store over the fake backend, with the recorded texts; the test answers the calls.
class PageFixture : public DashboardFixture {
protected:
    using Fake = TestSupport::FakeDashboardBackend;

    PageFixture() { backend.always(QStringLiteral("units.get"), DodiZavudiKit::UnitsState()); }

    Fake::CallRef last(const QString& method) { return backend.last(method); }
    // Starts a load and answers it.
    void loadWith(const QString& json)
    {
        auto task = store->load();
        Fake::answerJSON(last(QStringLiteral("dashboard.view")), json);
    }
    void welcomeHidden()
    {
        if (backend.count(QStringLiteral("settings.get")) == 0)
            auto task = store->evaluateWelcome();
        welcome(true);
    }
    // Answers the pending welcome question: already welcomed, or a first start without data.
    void welcome(bool welcomed)
    {
        Fake::answerJSON(
            last(QStringLiteral("settings.get")),
                 QStringLiteral(R"({"resolvedAppLocale":"en","appearance":"system","localePreference":"system",)"
                                        R"("sharedStoreState":"ok","welcomed":%1,"hasMeasurements":%1})")
                                    .arg(welcomed ? QStringLiteral("true") : QStringLiteral("false")));
    }
    static QString recorded() { return fixture(QStringLiteral("overview-14.json")); }
    // The header's period buttons under root in the answer's order, found by the names a screen reader
    // reads ("Range: 7 days").
    QList<DodiZavudiUI::DashboardButton*> periodButtons(const QWidget* root) const
    {
        QList<DodiZavudiUI::DashboardButton*> periods;
        const QString range = store->text(QStringLiteral("macos.dashboard.range"));
        for (const DodiZavudiKit::DashboardRange& each : store->view()->ranges)
            periods << TestSupport::widgetNamed<DodiZavudiUI::DashboardButton>(
                root, range + QStringLiteral(": ") + each.label, QAccessible::Button);
        return periods;
    }

    QTemporaryDir folder;
    Platform::Defaults defaults{folder.filePath(QStringLiteral("defaults.json"))};
    Fake backend;
    std::unique_ptr<DodiZavudiKit::DashboardStore> store = std::make_unique<DodiZavudiKit::DashboardStore>(
        backend, true, recordedTexts(),
        QStringLiteral("Lumo Health"), defaults, [] { return DodiZavudiKit::MacUnitDefaults(); });
};

} // namespace UITest
