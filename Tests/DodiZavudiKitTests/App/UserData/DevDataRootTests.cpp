/*
 * Checks which environment value may replace the standard data root: an absolute path, and only in
 * a development build. Each row also expects isIsolated to agree with whether the root changed.
 */
#include "DodiZavudiKit/App/UserData/DevDataRoot.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;

namespace {

// No value leaves the variable unset, which is a different case from setting it to an empty
// string.
QProcessEnvironment environmentWith(const std::optional<QString>& value)
{
    QProcessEnvironment environment;
    environment.insert(u"HOME"_qs, u"/home/anna"_qs);
    if (value)
        environment.insert(DevDataRoot::environmentKey, *value);
    return environment;
}

TEST(DevDataRootTest, OnlyAnAbsolutePathInADevelopmentBuildReplacesTheRoot)
{
    const QString standard = u"/home/anna/.local/share"_qs;
    struct Case {
        bool isDev;
        std::optional<QString> value;
        QString expected;
    };
    // Spaces and tabs around the value are trimmed but a leading newline is not, so that value is
    // not absolute and the standard root stays. Accepted paths are cleaned: /tmp/x/../y becomes
    // /tmp/y.
    const Case cases[] = {
        {false, u"/tmp/devdata"_qs, standard},
        {true, std::nullopt, standard},
        {true, u"/tmp/devdata"_qs, u"/tmp/devdata"_qs},
        {true, u" \t/tmp/devdata \t"_qs, u"/tmp/devdata"_qs},
        {true, u"data"_qs, standard},
        {true, QString(), standard},
        {true, u"\n/tmp/devdata"_qs, standard},
        {true, u"/tmp/x/../y"_qs, u"/tmp/y"_qs},
        {true, u"/tmp/x/./y/"_qs, u"/tmp/x/y"_qs},
    };
    for (const Case& c : cases) {
        const auto environment = environmentWith(c.value);
        EXPECT_EQ(DevDataRoot::appData(c.isDev, environment, standard), c.expected)
            << c.value.value_or(u"-"_qs).toStdString();
        EXPECT_EQ(DevDataRoot::isIsolated(c.isDev, environment), c.expected != standard);
    }
    EXPECT_EQ(DevDataRoot::appData(true, QProcessEnvironment(), standard), standard);
}

} // namespace
