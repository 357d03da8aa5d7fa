#include "AppUnderProbe.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

TEST(KeyboardJourney, Explore)
{
    AppUnderProbe app(AppUnderProbe::Look::light);
    app.setWelcomed(false);
    ASSERT_TRUE(app.start()) << app.output().toStdString();
    QThread::sleep(8);
    for (int i = 0; i < 12; ++i) {
        std::cout << QJsonDocument(app.focus()).toJson(QJsonDocument::Compact).toStdString() << std::endl;
        app.ask({{"cmd", "grabActive"}, {"path", QStringLiteral("/tmp/a11ykeys-shots/onb-%1.png").arg(i)}});
        ASSERT_TRUE(app.pressKeys({"Tab"}));
    }
    app.quit();
}

} // namespace
