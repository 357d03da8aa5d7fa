/*
 * Checks which running programs a peer verifier admits. A program passes if one of the identifiers
 * asked for is accepted by the policy and is listed in the trust table with both the path and the
 * SHA-256 of the running file. The last test covers the reading of that table from a single
 * string.
 */
#include "Server/LinkPeerFixture.h"

#include "BramwickLink/Server/PeerVerifier.h"

#include <unistd.h>

using namespace LinkTests;
using Platform::ExecutableTrust;

namespace {

// Path and hash are compared as given, so no such file has to exist. 64 characters is the length
// of a SHA-256 in hex.
const ExecutableTrust::RunningExecutable program{QStringLiteral("/opt/family/app"), QByteArray(64, 'a')};

} // namespace

TEST(PeerVerifier, FirstMatchingIdentifierInSortedOrderAdmits)
{
    const QString first = QStringLiteral("ch.bramwick.a");
    const QString second = QStringLiteral("ch.bramwick.b");
    const ExecutableTrust trust({{second, {program.path, program.sha256}}});
    const BramwickLink::PeerVerifier verifier(testPolicy(), trust);
    // The first identifier has no entry in the table; that must move on to the second, not end the
    // search.
    EXPECT_TRUE(verifier.verify(program, {first, second}));
    EXPECT_FALSE(verifier.verify(program, {first}));
    EXPECT_FALSE(verifier.verify(program, {}));
    EXPECT_FALSE(verifier.verify(std::nullopt, {second}));
    // Same path, other content: a replaced file is not trusted.
    EXPECT_FALSE(verifier.verify(ExecutableTrust::RunningExecutable{program.path, QByteArray(64, 'b')}, {second}));
}

TEST(PeerVerifier, IdentifiersThePolicyRefusesAreSkipped)
{
    const QString unsafe = QStringLiteral("bad id");
    // The entry matches the program in path and hash, so only the policy can be the reason for the
    // refusal.
    const ExecutableTrust trust({{unsafe, {program.path, program.sha256}}});
    EXPECT_FALSE(BramwickLink::PeerVerifier(testPolicy(), trust).verify(program, {unsafe}));
    // Without a signing team every identifier is refused: nobody is trusted by default.
    const BramwickLinkCore::TrustPolicy unconfigured({{}, BramwickLinkCore::FamilyPrefixes::fromBundle(), {}});
    const QString fine = QStringLiteral("ch.bramwick.a");
    EXPECT_FALSE(BramwickLink::PeerVerifier(unconfigured, ExecutableTrust({{fine, {program.path, program.sha256}}}))
                     .verify(program, {fine}));
}

TEST(PeerVerifier, ProcessIdsAreCheckedByTheirRunningFile)
{
    const QString self = QStringLiteral("ch.bramwick.self");
    // The resolved path of this test program, which is what a lookup by its process id has to
    // find.
    const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    const ExecutableTrust trust({{self, {exe, ExecutableTrust::sha256OfFile(exe)}}});
    const BramwickLink::PeerVerifier verifier(testPolicy(), trust);
    EXPECT_TRUE(verifier.verify(::getpid(), {self}));
    EXPECT_FALSE(verifier.verify(pid_t(1), {self}));
    // No process has the id 0, so there is no file to compare and the answer is no.
    EXPECT_FALSE(verifier.verify(pid_t(0), {self}));
}

TEST(ExecutableTrust, TheBuildSettingIsReadLeniently)
{
    const QString digest(64, u'A');
    // Of the three entries one survives: the second lacks its fields and the third has no absolute
    // path. A bad entry is dropped without spoiling its neighbours, and the hash is stored in
    // lower case.
    const ExecutableTrust trust = ExecutableTrust::parse(
        QStringLiteral("a.b|/usr/bin/a|") + digest + QStringLiteral(";broken;c.d|relative|") + digest);
    ASSERT_EQ(trust.table().size(), 1);
    EXPECT_EQ(trust.table().value(QStringLiteral("a.b")).sha256, digest.toLower().toLatin1());
    EXPECT_TRUE(ExecutableTrust::parse(QString()).table().isEmpty());
}
