/*
 * Runs small scripts inside the host to check the native file, crypto and process functions a core
 * can call. Each script returns a value, which comes back as JSON text and is compared byte for
 * byte. Native functions report failure in their answer instead of throwing: `ok` holds a result,
 * `err` a code and a message. The fixture replaces the real sleep with one that records its
 * argument, so the sleep test finishes without waiting.
 */
#include "JSCore/JSCoreTestHost.h"

#include <QDir>
#include <QFile>

#include <mutex>
#include <vector>

namespace DodiZavudiKit::Testing {
namespace {

// Each case's code runs with `root`, a fresh folder, and the helpers `ok`/`code` that read an answer.
struct ScriptCase {
    const char* name;
    QString code;
    QByteArray expected;
};

class JSCorePlatformTest : public JSCoreTest {
protected:
    void SetUp() override
    {
        // The host calls this in place of a real pause. It takes the lock because the test reads
        // the list from outside the host.
        startHost([this](double milliseconds) {
            const std::lock_guard lock(sleepsMutex);
            sleeps.push_back(milliseconds);
        });
    }

    // Runs the cases one after another in the same host. Script constants don't collide between
    // cases, since each evaluation gets the helpers anew.
    void runCases(std::initializer_list<ScriptCase> cases)
    {
        int index = 0;
        for (const auto& item : cases) {
            // The running number gives each case its own folder, so files left by one can't change
            // the next.
            const QString root = folder.filePath(QStringLiteral("case%1").arg(index++));
            ASSERT_TRUE(QDir().mkpath(root));
            // The folder's path goes in as JSON, which quotes and escapes it for use as a script
            // literal. `list` makes a plain array, because a typed array would turn into an object
            // with index keys in JSON. `code` gives "ok" for an answer without an error, and `hex`
            // pads each byte to two digits.
            const QString prelude = QStringLiteral(
                "const root = %1; const fs = native.fs, crypto = native.crypto;"
                "const bytes = (a) => new Uint8Array(a); const list = (answer) => Array.from(answer.ok);"
                "const code = (answer) => answer.err ? answer.err.code : 'ok';"
                "const hex = (answer) => Array.from(answer.ok, (b) => b.toString(16).padStart(2, '0')).join('');")
                    .arg(QString::fromUtf8(JSONValue(root).serialize()));
            // The case's code is appended after the placeholder is filled, so a percent sign in it
            // is left alone.
            EXPECT_EQ(evaluate(prelude + item.code), item.expected) << item.name;
        }
    }

    std::mutex sleepsMutex;
    // The durations as they reach the native sleep, after the host has dropped or limited them.
    std::vector<double> sleeps;
};

// A recursive mkdir answers with the first folder it had to make: with "a" present, making "a/b/c"
// gives "a/b". If everything exists it answers null, while the plain form fails with EEXIST. A
// file in the middle of the path gives ENOTDIR and leaves nothing behind. With a mode of -1 the
// owner still has full access to a folder (0o700 is 448) and can read and write a file (0o600 is
// 384).
TEST_F(JSCorePlatformTest, Folders)
{
    // Names are sorted by character code, so "B" comes before "a". The time check tells
    // milliseconds from seconds: a present-day time in seconds is far below 1e12. For rm, the
    // second argument allows folders and the third accepts a missing path. An overlong name has no
    // code of its own here and is reported as EIO, with the cause in the message.
    runCases({
        {"exists",
         QStringLiteral("return [fs.exists(42).ok, fs.exists(root).ok, fs.exists(root + '/none').ok];"),
                        "[false,true,false]"},
         {"mkdir of an existing folder",
          QStringLiteral("return [code(fs.mkdir(root)), fs.mkdir(root, true).ok, fs.mkdir(root).err.message];"),
                         R"(["EEXIST",null,"file exists"])"},
          {"recursive mkdir",
           QStringLiteral("fs.mkdir(root + '/a'); return [fs.mkdir(root + '/a/b/c', true).ok === root + '/a/b', "
                                           "fs.stat(root + '/a/b/c').ok.mode >= 0o40000];"),
                          "[true,true]"},
           {"recursive mkdir below a file",
            QStringLiteral("fs.writeFile(root + '/a', bytes([1])); const answer = fs.mkdir(root + '/a/b/c', true);"
                                                        "return [answer.err, fs.exists(root + '/a/b').ok];"),
                           R"([{"code":"ENOTDIR","message":"not a directory"},false])"},
            {"negative modes",
             QStringLiteral("fs.mkdir(root + '/d', false, -1); fs.writeFile(root + '/f', bytes([]), -1);"
                                          "return [fs.stat(root + '/d').ok.mode & 0o700, fs.stat(root + '/f').ok.mode & 0o600];"),
                            "[448,384]"},
             {"readdir order",
              QStringLiteral("for (const n of ['b', 'a', 'B', 'ab']) fs.writeFile(root + '/' + n, bytes([])); return fs.readdir(root).ok;"),
                             R"(["B","a","ab","b"])"},
              {"stat of a folder",
               QStringLiteral("const s = fs.stat(root).ok; return [(s.mode & 0o170000) === 0o40000, s.mtimeMs > 1e12];"),
                   "[true,true]"},
               {"rm",
                QStringLiteral("fs.mkdir(root + '/d'); return [code(fs.rm(root + '/none')), fs.rm(root + '/none', false, true).ok, "
                              "fs.rm(root + '/d').err, fs.rm(root + '/d', true).ok, fs.exists(root + '/d').ok];"),
                    R"(["ENOENT",null,{"code":"ERR_FS_EISDIR","message":"Path is a directory"},null,false])"},
                {"rmdir of a full folder",
                 QStringLiteral("fs.mkdir(root + '/d'); fs.writeFile(root + '/d/f', bytes([])); return code(fs.rmdir(root + '/d'));"),
                                R"("ENOTEMPTY")"},
                 {"a long name",
                  QStringLiteral("const answer = fs.stat(root + '/' + 'n'.repeat(5000)); return [answer.err.code, answer.err.message];"),
                                 R"(["EIO","file name too long"])"},
                });
}

TEST_F(JSCorePlatformTest, RmOfALinkToAFolderRemovesOnlyTheLink)
{
    // The target has content, so a recursive removal that went through the link would be noticed.
    const QString target = folder.filePath(QStringLiteral("kept"));
    ASSERT_TRUE(QDir().mkpath(target + QStringLiteral("/inside")));
    ASSERT_TRUE(QFile::link(target, folder.filePath(QStringLiteral("link"))));
    EXPECT_EQ(evaluate(QStringLiteral("return native.fs.rm(%1, true).ok;") .arg(QString::fromUtf8(
                                          JSONValue(folder.filePath(QStringLiteral("link"))).serialize()))),
                       "null");
    // exists() follows links and is also false for a link whose target is gone. The check of the
    // target below is what shows that the link itself was removed.
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("link"))));
    EXPECT_TRUE(QDir(target + QStringLiteral("/inside")).exists());
}

// Writing needs a typed array: a plain one is refused before the file is opened for writing, so
// the old content [7] survives. A path containing NUL is refused too, since a C string would end
// there and name another file. Left out, the mode for chmod becomes 0o600, which is 384.
TEST_F(JSCorePlatformTest, Files)
{
    // The large file repeats every 251 bytes, which doesn't line up with power-of-two blocks, so a
    // lost or repeated block would shift the values: 199999 % 251 is 203 and 65536 % 251 is 25.
    // "wx" creates a file and fails with EEXIST if it is there, while "a" is not accepted at all.
    // A descriptor must be a number: the string '3' and a left-out one give EBADF, but a write
    // without data gives EINVAL.
    runCases({
        {"a large file",
         QStringLiteral("const data = new Uint8Array(200000).map((_, i) => i % 251); fs.writeFile(root + '/f', data);"
                                        "const back = fs.readFile(root + '/f').ok; return [back.length, back[199999], back[65536]];"),
                        "[200000,203,25]"},
         {"an empty file and a folder",
          QStringLiteral("fs.writeFile(root + '/e', bytes([])); return [list(fs.readFile(root + '/e')), "
                                                      "code(fs.readFile(root))];"),
                         R"([[],"EISDIR"])"},
          {"writeFile of a plain array",
           QStringLiteral("fs.writeFile(root + '/f', bytes([7])); return [code(fs.writeFile(root + '/f', [1, 2])), "
                                                      "list(fs.readFile(root + '/f'))];"),
                          R"(["EINVAL",[7]])"},
           {"open, write, close",
            QStringLiteral("const fd = fs.open(root + '/f', 'wx').ok; const written = fs.write(fd, bytes([1, 2, 3])).ok;"
                                              "return [written, fs.fsync(fd).ok, fs.close(fd).ok, code(fs.open(root + '/f', 'wx')), "
                                              "code(fs.open(root + '/f', 'a')), code(fs.write('3', bytes([1]))), code(fs.close()), "
                                              "code(fs.write(1)), list(fs.readFile(root + '/f'))];"),
                R"([3,null,null,"EEXIST","EINVAL","EBADF","EBADF","EINVAL",[1,2,3]])"},
            {"rename, chmod, unlink",
             QStringLiteral("fs.writeFile(root + '/a', bytes([1])); const moved = fs.rename(root + '/a', root + '/b').ok;"
                                                 "fs.chmod(root + '/b'); const mode = fs.stat(root + '/b').ok.mode & 0o777;"
                                                 "return [moved, mode, code(fs.rename(root + '/b')), fs.unlink(root + '/b').ok, code(fs.unlink(root + '/b'))];"),
                 R"([null,384,"EINVAL",null,"ENOENT"])"},
             {"a path with a NUL",
              QStringLiteral("return code(fs.writeFile(root + '/a\\u0000b', bytes([1])));"), R"("EINVAL")"},
            });
}

// An empty array is valid input, but a left-out argument is EINVAL. A decryption that can't be
// authenticated has an empty code and one fixed message, whether the extra data, the ciphertext or
// the tag was changed, or the tag was cut to 12 bytes. Keys of 16 or 24 bytes and an empty nonce
// are refused as EINVAL, so a caller can tell bad arguments from bad data.
TEST_F(JSCorePlatformTest, CryptoVectors)
{
    // randomBytes treats a left-out or non-numeric size as zero and refuses a negative one. The
    // UUID pattern pins version 4 and its variant digit. pbkdf2 answers twice: at once with
    // whether it started, later through the callback with the key. An iteration count of 0 is
    // refused in the first answer. The first 64 hex digits, 32 bytes, are compared with the
    // vector.
    runCases({
        // RFC 4231 cases 1 and 2, and the empty key and message.
        {"hmac",
         QStringLiteral("return [hex(crypto.hmacSha256(new Uint8Array(20).fill(11), __lhHost.utf8Encode('Hi There'))),"
                                "hex(crypto.hmacSha256(__lhHost.utf8Encode('Jefe'), __lhHost.utf8Encode('what do ya want for nothing?'))),"
                                "hex(crypto.hmacSha256(bytes([]), bytes([]))), code(crypto.hmacSha256(bytes([])))];"),
             R"(["b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7",)"
             R"("5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843",)"
             R"("b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad","EINVAL"])"},
         // NIST GCM test cases 13 and 14 (zero key and nonce).
         {"gcm",
          QStringLiteral("const key = bytes(32), nonce = bytes(12);"
                               "const empty = crypto.aesGcmEncrypt(key, nonce, bytes([]), bytes([])).ok;"
                               "const block = crypto.aesGcmEncrypt(key, nonce, bytes([]), bytes(16)).ok;"
                               "const h = (a) => hex({ ok: a });"
                               "return [h(empty.cipher), h(empty.tag), h(block.cipher), h(block.tag)];"),
              R"(["","530f8afbc74536b9a963b4f1c4cb738b","cea7403d4d606b6e074ec5d3baf39d18","d0d1c8a799996bf0265b98b5d48ab919"])"},
          {"gcm round trip and tampering",
           QStringLiteral("const key = crypto.randomBytes(32).ok, nonce = crypto.randomBytes(12).ok, aad = bytes([1, 2]);"
                           "const box = crypto.aesGcmEncrypt(key, nonce, aad, bytes([5, 6, 7])).ok;"
                           "const open = (k, a, c, t) => crypto.aesGcmDecrypt(k, nonce, a, c, t);"
                           "const flip = (a) => { const c = a.slice(); c[0] ^= 1; return c; };"
                           "return [list(open(key, aad, box.cipher, box.tag)), open(key, bytes([1]), box.cipher, box.tag).err,"
                           "code(open(key, aad, flip(box.cipher), box.tag)), code(open(key, aad, box.cipher, flip(box.tag))),"
                           "code(open(key, aad, box.cipher, box.tag.subarray(0, 12))), code(open(bytes(16), aad, box.cipher, box.tag)),"
                           "code(crypto.aesGcmEncrypt(bytes(16), nonce, aad, bytes([]))), code(crypto.aesGcmEncrypt(bytes(24), nonce, aad, bytes([]))),"
                           "code(crypto.aesGcmEncrypt(key, bytes([]), aad, bytes([]))), code(crypto.aesGcmEncrypt(key, nonce, aad))];"),
               R"([[5,6,7],{"code":"","message":"Unsupported state or unable to authenticate data"},"","","","EINVAL","EINVAL","EINVAL","EINVAL","EINVAL"])"},
           {"random",
            QStringLiteral("const u = [crypto.randomUUID().ok, crypto.randomUUID().ok];"
                                  "return [list(crypto.randomBytes(16)).length, list(crypto.randomBytes(0)), list(crypto.randomBytes()),"
                                  "list(crypto.randomBytes('8')), code(crypto.randomBytes(-1)), u[0] !== u[1],"
                                  "u.every((t) => /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/.test(t))];"),
                R"([16,[],[],[],"EINVAL",true,true])"},
            // RFC 7914's PBKDF2-HMAC-SHA256 vector, answered later through the callback.
            {"pbkdf2",
             QStringLiteral("return new Promise((done) => { const started = crypto.pbkdf2Sha256(__lhHost.utf8Encode('passwd'),"
                                  "__lhHost.utf8Encode('salt'), 1, (answer) => done([code(started), hex(answer).slice(0, 64),"
                                  "code(crypto.pbkdf2Sha256(bytes([]), bytes([]), 0, () => {}))])); });"),
                 R"(["ok","55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc","EINVAL"])"},
           });
}

TEST_F(JSCorePlatformTest, ProcessFunctions)
{
    // The sleeps cover what a script may pass by mistake, including no argument at all. The two
    // clocks are compared with a minute's leeway, enough to show that both count milliseconds from
    // the same origin.
    EXPECT_EQ(
        evaluate(QStringLiteral("const p = native.process, a = p.now().ok, b = p.now().ok;"
                                      "for (const t of [0, -5, NaN, Infinity, 'x', 120000, 12.5]) p.sleep(t); p.sleep();"
                                      "return [p.pid().ok > 0, b >= a, Math.abs(a - __lhHost.now()) < 60000];")),
                 "[true,true,true]");
    const std::lock_guard lock(sleepsMutex);
    // Of the eight calls two get through: 120000 is limited to 60000, and 12.5 keeps its fraction.
    // Zero, negative, non-finite, non-numeric and left-out durations are dropped, and Infinity is
    // dropped too, not limited.
    EXPECT_EQ(sleeps, (std::vector<double>{60000, 12.5}));
}

} // namespace
} // namespace DodiZavudiKit::Testing
