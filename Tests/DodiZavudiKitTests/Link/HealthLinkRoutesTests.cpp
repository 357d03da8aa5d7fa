/*
 * Tests the fixed rules that sit between link requests and the core: reading a day count from an
 * open id, mapping link methods to core methods with their time limits, and turning core failures
 * into link errors. All of them are static functions checked with tables of input and expected
 * result. They keep no state between calls, so the order of the checks does not matter.
 */
#include "DodiZavudiKit/Link/HealthLinkRoutes.h"

#include "DodiZavudiKit/Backends/RPCError.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using BramwickLinkCore::LinkError;
using BramwickLinkCore::LinkErrorCode;

TEST(HealthLinkRoutes, DaysFromAnOpenId)
{
    // An id that cannot be read gives no value, while a readable number outside the range is
    // pulled into 1 to 400: 0 becomes 1 and 401 becomes 400. The exception is -1, which passes
    // unchanged, while -2 becomes 1.
    struct Case {
        std::optional<QString> id;
        std::optional<qint64> days;
    };
    // Twenty digits exceed the 19 that a qint64 can hold. Such a number must still land on the
    // nearest limit, 400 or, with a minus, 1, and must not wrap round or count as unreadable.
    const QString nines(20, u'9');
    // The number must fill the rest of the id and consist of ASCII digits after an optional minus.
    // Leading zeros are accepted, but a plus, a space, a trailing letter, a lone minus or a digit
    // from another script is not.
    for (const Case& c : {Case{
             QStringLiteral("days:7"), 7},
             Case{QStringLiteral("days:007"), 7},
                  Case{QStringLiteral("days:0"), 1},
                       Case{QStringLiteral("days:401"), 400},
                            Case{QStringLiteral("days:-1"), -1},
                                 Case{QStringLiteral("days:-2"), 1},
                                      Case{QStringLiteral("days:-0"), 1},
                                           Case{QStringLiteral("days:") + nines, 400},
                                                Case{QStringLiteral("days:-") + nines, 1},
                                                     Case{QStringLiteral("days:12a"), std::nullopt},
                                                          Case{QStringLiteral("days:"), std::nullopt},
                                                               Case{QStringLiteral("days:-"), std::nullopt},
                                                                    Case{QStringLiteral("days:+7"), std::nullopt},
                                                                         Case{QStringLiteral("days: 7"), std::nullopt},
                                                                              Case{QStringLiteral("days:٧"),
                                                                                                  std::nullopt},
                                                                                   Case{QStringLiteral("week:7"),
                                                                                                       std::nullopt},
                                                                                        Case{std::nullopt,
                                                                                             std::nullopt}})
        EXPECT_EQ(HealthLinkRoutes::days(c.id), c.days) << c.id.value_or(QStringLiteral("<none>")).toStdString();
}

TEST(HealthLinkRoutes, TableAndTimeLimits)
{
    EXPECT_EQ(HealthLinkRoutes::coreMethod(QStringLiteral("health.range")), QStringLiteral("link.range"));
    // Names match by exact case, so one capital letter is enough to find no route.
    EXPECT_EQ(HealthLinkRoutes::coreMethod(QStringLiteral("health.Range")), std::nullopt);
    EXPECT_EQ(HealthLinkRoutes::coreMethod(QStringLiteral("legacy.import")), QStringLiteral("link.legacyImport"));
    // Limits are looked up by the core's method name and not by the link name. The import gets 25
    // seconds, and a name without its own entry falls back to 10.
    EXPECT_EQ(HealthLinkRoutes::coreTimeout(QStringLiteral("link.legacyImport")), std::chrono::seconds(25));
    EXPECT_EQ(HealthLinkRoutes::coreTimeout(QStringLiteral("link.day")), std::chrono::seconds(10));
    EXPECT_EQ(HealthLinkRoutes::coreTimeout(QStringLiteral("unknown")), std::chrono::seconds(10));
    EXPECT_EQ(HealthLinkRoutes::capabilities().size(), 9);
    EXPECT_EQ(HealthLinkRoutes::capabilities().last(), QStringLiteral("app.open.days"));
}

TEST(HealthLinkRoutes, CoreFailuresBecomeLinkErrorsWithoutCoreNames)
{
    // Expected translation of one failure. Code and message are both checked, because the message
    // goes out over the link and must not carry internal names.
    struct Case {
        std::exception_ptr failure;
        LinkErrorCode code;
        QString message;
    };
    // Wraps an RPCError in an exception_ptr, the form linkError takes, so no throw and catch is
    // needed for each row.
    const auto core = [](qint64 code, const char* message) {
        return std::make_exception_ptr(RPCError(code, QString::fromUtf8(message)));
    };
    // A LinkError passes unchanged. For -32000 the text decides: setup_needed, too_large and busy
    // are kept, and busy also gets its own code, while another text becomes internal. Code -3
    // counts as a timeout just with the text Timeout, so the same code with Other is internal. The
    // detail "bad day" is replaced by a fixed phrase.
    for (const Case& c : {Case{
             std::make_exception_ptr(LinkError(LinkErrorCode::notWriter)), LinkErrorCode::notWriter,
             QStringLiteral("not_writer")},
             Case{core(-32602, "bad day"), LinkErrorCode::invalidParams, QStringLiteral("invalid params")},
                  Case{core(-32000, "setup_needed"), LinkErrorCode::appError, QStringLiteral("setup_needed")},
                       Case{core(-32000, "too_large"), LinkErrorCode::appError, QStringLiteral("too_large")},
                            Case{core(-32000, "busy"), LinkErrorCode::busy, QStringLiteral("busy")},
                                 Case{core(-32000, "SharedStoreReadOnlyError"), LinkErrorCode::appError,
                                      QStringLiteral("internal")},
                                      Case{core(-3, "Timeout"), LinkErrorCode::timeout, QStringLiteral("timeout")},
                                           Case{core(-3, "Other"), LinkErrorCode::appError, QStringLiteral("internal")},
                                                Case{core(-1, "Disconnected"), LinkErrorCode::appError,
                                                     QStringLiteral("internal")},
                                                     Case{std::make_exception_ptr(std::runtime_error("x")),
                                                          LinkErrorCode::appError, QStringLiteral("internal")}}) {
        const LinkError error = HealthLinkRoutes::linkError(c.failure);
        EXPECT_EQ(error.code(), c.code) << c.message.toStdString();
        EXPECT_EQ(error.message(), c.message);
    }
}
