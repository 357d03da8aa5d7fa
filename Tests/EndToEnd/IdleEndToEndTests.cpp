#include "AppUnderProbe.h"

#include <QJsonArray>
#include <QThread>
#include <QTime>

#include <gtest/gtest.h>

namespace {

// Per widget class, the paint events and pixels the app counted since it was last asked.
QHash<QString, std::pair<qint64, qint64>> paintsSince(AppUnderProbe& app)
{
    QHash<QString, std::pair<qint64, qint64>> counts;
    const auto answer = app.ask({{QStringLiteral("cmd"), QStringLiteral("paints")}});
    if (!answer)
        return counts;
    for (const QJsonValue& row : answer->value(QStringLiteral("paints")).toArray()) {
        const QJsonObject entry = row.toObject();
        counts.insert(entry.value(QStringLiteral("class")).toString(),
                                  {qint64(entry.value(QStringLiteral("paints")).toDouble()),
                                          qint64(entry.value(QStringLiteral("pixels")).toDouble())});
    }
    return counts;
}

// Left alone, with the living light on, the overview repaints only the signet's breath: a small square
// at a few frames a second, never the page, whatever sits under the halo.
TEST(IdleEndToEndTest, AnIdleOverviewRepaintsOnlyTheSignetsBreath)
{
    AppUnderProbe app(AppUnderProbe::Look::light);
    ASSERT_TRUE(app.start()) << app.output().toStdString();
    ASSERT_TRUE(app.waitForDashboard()) << app.output().toStdString();
    app.ask({{QStringLiteral("cmd"), QStringLiteral("livingLight")}, {QStringLiteral("on"), true}});
    // The light and the day band step each minute of the clock: the six seconds below stay inside one.
    if (const int second = QTime::currentTime().second(); second > 52)
        QThread::sleep(61 - second);
    // The first paints of the page settle first.
    QThread::sleep(4);
    paintsSince(app);
    QThread::sleep(2);
    const QHash<QString, std::pair<qint64, qint64>> counts = paintsSince(app);

    const auto halo = counts.value(QStringLiteral("BramwickUI::SignetHalo"));
    EXPECT_GE(halo.first, 10) << "the signet breathes";
    EXPECT_LE(halo.first, 40) << "at a few frames a second, not sixty";
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        const auto [paints, pixels] = it.value();
        ASSERT_GT(paints, 0);
        EXPECT_LE(pixels / paints, 80 * 80) << it.key().toStdString() << " repaints more than the halo's square";
    }
    EXPECT_FALSE(counts.contains(QStringLiteral("DodiZavudiUI::PageColumn"))) << "the page is left alone";
    app.quit();
}

} // namespace
