/*
 * Checks how a thrown failure is sorted into a kind, a text key and whether it interrupts the
 * work. Named core errors are matched by code and message together, while the table below runs one
 * test for each sort of exception, down to a null pointer. The shared-store questions are asked of
 * the classified failure, not of the original error.
 */
#include "DodiZavudiKit/Backends/CallFailure.h"
#include "DodiZavudiKit/Backends/CoreState.h"
#include "DodiZavudiKit/Backends/RPCError.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;

namespace {

std::optional<QString> namedKey(const RPCError& error) { return CallFailure::of(error).coreErrorKey; }

struct FailureCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::exception_ptr error;
    CallFailure::Kind kind;
    QString textKey;
    bool interruptsWork;
};

// Without this, googletest would print a failing parameter as raw bytes. It has to stay in the
// namespace of FailureCase to be found.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class CallFailureTest : public ::testing::TestWithParam<FailureCase> {};

} // namespace

// Plain tests use the suite name CallFailure because googletest does not allow them in the same
// suite as the fixture's parameterized tests.
TEST(CallFailure, MapsNamedCoreErrorsExactly)
{
    EXPECT_EQ(namedKey(RPCError(-32000, u"FileLockTimeoutError"_s)), u"main.shared.busy"_s);
    EXPECT_EQ(namedKey(RPCError(-32000, u"SharedDataKeyUnavailable"_s)), u"health.settings.shared.unavailable"_s);
    // Right message, wrong code; the next line has the right code but a lower-case f. Neither gets
    // a key, so both parts must match exactly.
    EXPECT_EQ(namedKey(RPCError(-32001, u"FileLockTimeoutError"_s)), std::nullopt);
    EXPECT_EQ(namedKey(RPCError(-32000, u"fileLockTimeoutError"_s)), std::nullopt);
    EXPECT_EQ(namedKey(RPCError::timeout()), std::nullopt);
}

TEST_P(CallFailureTest, ClassifiesTheThrownFailure)
{
    const FailureCase& c = GetParam();
    const CallFailure failure = CallFailure::of(c.error);
    EXPECT_EQ(failure.kind, c.kind);
    EXPECT_EQ(failure.textKey(), c.textKey);
    EXPECT_EQ(failure.interruptsWork(), c.interruptsWork);
}

// Losing the connection, a timeout and a core that isn't running interrupt the work; an error the
// core answered with does not, whether it has its own text or the generic one. A thrown int and an
// empty pointer must be classified too rather than escape as exceptions.
INSTANTIATE_TEST_SUITE_P(
    Failures, CallFailureTest,
    ::testing::Values(
        FailureCase{"disconnected", std::make_exception_ptr(RPCError::disconnected()), CallFailure::Kind::disconnected,
                    u"macos.error.disconnected"_s, true},
        FailureCase{"timeout", std::make_exception_ptr(RPCError::timeout()), CallFailure::Kind::timedOut,
                    u"macos.error.timeout"_s, true},
        // The channel's codes count only with their own message.
        FailureCase{"codeWithoutItsMessage", std::make_exception_ptr(RPCError(-1, u"Other"_s)),
                    CallFailure::Kind::coreError, u"macos.error.generic"_s, false},
        FailureCase{"coreNotRunning", std::make_exception_ptr(CoreProcessError(CoreProcessError::Kind::notStarted)),
                    CallFailure::Kind::coreNotRunning, u"macos.error.generic"_s, true},
        FailureCase{"namedError", std::make_exception_ptr(RPCError(-32000, u"SharedDataLockedError"_s)),
                    CallFailure::Kind::coreError, u"main.shared.locked"_s, false},
        FailureCase{"unnamedError", std::make_exception_ptr(RPCError(-32000, u"SomethingElse"_s)),
                    CallFailure::Kind::coreError, u"macos.error.generic"_s, false},
        FailureCase{"otherException", std::make_exception_ptr(std::runtime_error("x")), CallFailure::Kind::other,
                    u"macos.error.generic"_s, false},
        FailureCase{"notAnException", std::make_exception_ptr(42), CallFailure::Kind::other, u"macos.error.generic"_s,
                    false},
        FailureCase{"none", std::exception_ptr(), CallFailure::Kind::other, u"macos.error.generic"_s, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(CallFailure, TellsTheSharedStoreFromTheCoresMessage)
{
    EXPECT_TRUE(CallFailure::of(RPCError(-32000, u"FileLockTimeoutError"_s)).isSharedStoreBusy());
    EXPECT_FALSE(CallFailure::of(RPCError(-32001, u"FileLockTimeoutError"_s)).isSharedStoreBusy());
    EXPECT_TRUE(CallFailure::of(RPCError(-32000, u"SharedStoreReadOnlyError"_s)).namesSharedStore());
    // Code 7 and an unfamiliar ending still count: the SharedStore wording in the message decides
    // here, not the code. SharedDataLockedError lacks it, although it has a text of its own.
    EXPECT_TRUE(CallFailure::of(RPCError(7, u"SharedStoreAnything"_s)).namesSharedStore());
    EXPECT_FALSE(CallFailure::of(RPCError(-32000, u"SharedDataLockedError"_s)).namesSharedStore());
    EXPECT_FALSE(CallFailure::of(RPCError::disconnected()).namesSharedStore());
}
