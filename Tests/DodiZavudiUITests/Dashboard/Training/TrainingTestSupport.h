#pragma once

#include "PageTestSupport.h"

#include "DodiZavudiKitTests/Training/TrainingFixtures.h"
#include "TestSupport/RunTask.h"
#include "TestSupport/StandInCore.h"

#include <QTemporaryDir>

namespace UITest {

// The English texts of the stand-in core, training keys included.
inline DodiZavudiKit::Messages coreTexts()
{
    QFile file(TestSupport::sourceDir() + QStringLiteral("/Resources/core/texts.json"));
    file.open(QIODevice::ReadOnly);
    const QJsonObject english = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("en")).toObject();
    QHash<QString, QString> table;
    for (auto it = english.begin(); it != english.end(); ++it)
        table.insert(it.key(), it.value().toString());
    return DodiZavudiKit::Messages(QStringLiteral("en"), table);
}

// Saves the widget at device pixel ratios 1 and 2 under the render folder; true when both were written.
inline bool saveRenders(QWidget& widget, const QString& name)
{
    bool saved = true;
    for (const int ratio : {1, 2}) {
        QImage image(widget.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(DodiZavudiUI::paletteOf(&widget).bg);
        widget.render(&image, QPoint(), QRegion(),
                      QWidget::DrawChildren); // on the palette's ground, not Qt's window colour
        saved = image.save(QStringLiteral("%1/training-%2@%3x.png").arg(renderFolder(), name).arg(ratio)) && saved;
    }
    return saved;
}

// A real dashboard store whose training store talks to the fake backend; workouts start on days of
// January 2026.
class TrainingFixture : public DashboardFixture {
protected:
    using Fake = TestSupport::FakeDashboardBackend;
    using Level = DodiZavudiKit::TrainingLevel;

    TrainingFixture()
    {
        backend.always(QStringLiteral("units.get"), DodiZavudiKit::UnitsState());
        store->training().setNow([] { return QDateTime(QDate(2026, 1, 20), QTime(12, 0)); });
    }

    static QString start(int day) { return QStringLiteral("2026-01-%1T07:00").arg(day, 2, 10, QLatin1Char('0')); }

    DodiZavudiKit::TrainingStore& training() { return store->training(); }

    void answer(const QString& method, const QString& json)
    {
        const Fake::CallRef call = backend.pending(method);
        ASSERT_TRUE(call) << method.toStdString();
        Fake::answerJSON(call, json);
    }
    // The home listing workouts of the given days, newest first.
    void openHome(const QList<int>& days)
    {
        QStringList starts;
        for (const int day : days)
            starts.append(start(day));
        auto going = training().go(Level::home());
        answer(QStringLiteral("training.home"), TrainingFixtures::home(starts, QString(), {QStringLiteral("running")}));
    }

    QTemporaryDir folder;
    Platform::Defaults defaults{folder.filePath(QStringLiteral("defaults.json"))};
    Fake backend;
    std::unique_ptr<DodiZavudiKit::DashboardStore> store = std::make_unique<DodiZavudiKit::DashboardStore>(
        backend, true, coreTexts(),
        QStringLiteral("Lumo Health"), defaults, [] { return DodiZavudiKit::MacUnitDefaults(); });
};

// A real dashboard store over the bundled stand-in core running its demo, the training area asking
// for the given days.
class StandInTrainingFixture : public DashboardFixture {
protected:
    void startDemo(int trainingDays)
    {
        ASSERT_TRUE(TestSupport::StandInCore::bundled()) << "the bundled stand-in core is missing";
        core = std::make_unique<TestSupport::StandInCore>();
        core->start();
        TestSupport::runTask(core->backend->startDemo(std::chrono::milliseconds(std::chrono::seconds(30))),
                             std::chrono::seconds(120));
        store = std::make_unique<DodiZavudiKit::DashboardStore>(
            *core->backend, true, coreTexts(),
            QStringLiteral("Lumo Health"), defaults, [] { return DodiZavudiKit::MacUnitDefaults(); });
        store->training().setQuery([trainingDays] {
            return DodiZavudiKit::ChartFocusStore::Query{trainingDays, std::nullopt};
        });
    }

    QTemporaryDir folder;
    Platform::Defaults defaults{folder.filePath(QStringLiteral("defaults.json"))};
    std::unique_ptr<TestSupport::StandInCore> core;
    std::unique_ptr<DodiZavudiKit::DashboardStore> store;
};

} // namespace UITest
