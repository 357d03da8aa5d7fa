// The network path's reports: known after the first, a signal only when online flips.
#include "Platform/NetworkPath.h"
#include "TestSupport/ManualNetworkPath.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(NetworkPathTest, SignalsOnlyWhenOnlineFlips)
{
    struct Case {
        QList<bool> reports;
        QList<bool> signalled;
    };
    const Case cases[] = {
        {{false}, {}}, // a first report finding the computer offline changes nothing visible
        {{true}, {true}},
        {{false, false, true, true, false}, {true, false}},
        {{true, true, true}, {true}},
    };
    for (const Case& c : cases) {
        Platform::ManualNetworkPath path;
        EXPECT_FALSE(path.known());
        EXPECT_FALSE(path.online());
        QSignalSpy spy(&path, &Platform::NetworkPath::onlineChanged);
        for (const bool online : c.reports)
            path.report(online);
        QList<bool> signalled;
        for (const auto& arguments : spy)
            signalled.append(arguments[0].toBool());
        EXPECT_EQ(signalled, c.signalled) << c.reports.size();
        EXPECT_TRUE(path.known());
        EXPECT_EQ(path.online(), c.reports.last());
    }
}
