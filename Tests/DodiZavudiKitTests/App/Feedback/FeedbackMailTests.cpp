/*
 * Checks the encoding of mail links, the locally built feedback draft and the decoding of the
 * core's draft. The encoder is held against a few fixed pairs and then, where node can be found,
 * against the real encodeURIComponent. The draft test uses the encoder for its expected link, so
 * it relies on the encoding test for that part.
 */
#include "DodiZavudiKit/App/Feedback/FeedbackMail.h"
#include "DodiZavudiKit/Foundation/Decoding.h"

#include "TestSupport/TestPaths.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace DodiZavudiKit;

namespace {

// The ECMAScript function itself, as node runs it.
std::optional<QStringList> referenceEncoding(const QStringList& inputs)
{
    // The node in the bundle's resources comes first, then one on the search path. An empty result
    // means there is no reference, not that the test failed.
    QString node = TestSupport::bundleDir() + u"/Resources/core/node"_qs;
    if (!QFileInfo(node).isExecutable())
        node = QStandardPaths::findExecutable(u"node"_qs);
    if (node.isEmpty())
        return std::nullopt;
    QProcess process;
    // Texts go in and come back as JSON, so line breaks, quotes and control characters survive the
    // pipe.
    process.start(node, {u"-e"_qs, u"const s = require('fs').readFileSync(0, 'utf8');"
                                   "process.stdout.write(JSON.stringify(JSON.parse(s).map(encodeURIComponent)));"_qs});
    process.write(QJsonDocument(QJsonArray::fromStringList(inputs)).toJson());
    // The script reads its input to the end; without this close it would wait until the 20 seconds
    // are over.
    process.closeWriteChannel();
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        return std::nullopt;
    QStringList encoded;
    for (const QJsonValue value : QJsonDocument::fromJson(process.readAllStandardOutput()).array())
        encoded.append(value.toString());
    return encoded;
}

TEST(FeedbackMailTest, EncodesLikeEncodeURIComponent)
{
    // These pairs need no node, so they are checked on every machine. The "ä" becomes its two
    // UTF-8 bytes, C3 and A4.
    const std::pair<QString, QString> known[] = {
        {u"[Lumo Health] Feedback 1.2"_qs, u"%5BLumo%20Health%5D%20Feedback%201.2"_qs},
        {u"ä"_qs, u"%C3%A4"_qs},
        {u"\n"_qs, u"%0A"_qs},
        {u"it's (fine)"_qs, u"it's%20(fine)"_qs},
    };
    for (const auto& [input, expected] : known)
        EXPECT_EQ(FeedbackMail::encodeURIComponent(input), expected);

    // The emoji is two UTF-16 units but must become one four-byte sequence. The last entry sits on
    // the UTF-8 length limits: 0x7F takes one byte, 0x80 and 0x7FF two, 0x800 three.
    const QStringList inputs{
        u"A-Z a-z 0-9 -_.!~*'()"_qs,
        u"&=?/+%#:;,@$[]{}|\\^`\"<>"_qs,
        u"Qu’avez-vous remarqué ? …"_qs,
        u"😀 emoji \t tab \r\n"_qs,
        u"Version: 0.1.0\nmacOS: 12.0\nArch: x86_64"_qs,
        QString(),
        QString(QChar(0x7F)) + QChar(0x80) + QChar(0x7FF) + QChar(0x800) + QChar(0xFFFD),
    };
    const auto reference = referenceEncoding(inputs);
    if (!reference)
        GTEST_SKIP() << "node is not available";
    ASSERT_EQ(reference->size(), inputs.size());
    for (qsizetype i = 0; i < inputs.size(); ++i)
        EXPECT_EQ(FeedbackMail::encodeURIComponent(inputs[i]), reference->at(i)) << inputs[i].toStdString();
}

TEST(FeedbackMailTest, LocalDraft)
{
    const FeedbackDraft draft = FeedbackMail::draft(u"0.1.0"_qs, u"12.0"_qs, u"x86_64"_qs, u"de-CH"_qs, u"en"_qs);
    const QString body = u"What did you notice? What did you expect, and what happened?\n\n"
                         "A screenshot often helps. Please only include values you are happy to share.\n\n"
                         "---\nVersion: 0.1.0\nmacOS: 12.0\nArch: x86_64\nLocale: de-CH"_qs;
    EXPECT_EQ(body.split(u'\n').size(), 9);
    EXPECT_EQ(draft.url, u"mailto:"_qs + FeedbackMail::to +
                             u"?subject=%5BLumo%20Health%5D%20Feedback%200.1.0&body="_qs +
                             FeedbackMail::encodeURIComponent(body));
    EXPECT_EQ(draft.text, u"To: "_qs + FeedbackMail::to + u"\nSubject: [Lumo Health] Feedback 0.1.0\n\n"_qs + body);

    // The last argument picks the language of the texts, while the locale before it is only
    // reported. An empty locale keeps its label, so the text ends right after "Locale: ".
    const FeedbackDraft german = FeedbackMail::draft(u"0.1.0"_qs, u"12.0"_qs, u"x86_64"_qs, QString(), u"de"_qs);
    EXPECT_TRUE(german.text.endsWith(u"\nLocale: "_qs));
    EXPECT_TRUE(german.text.contains(u"Subject: [Lumo Health] Rückmeldung 0.1.0\n"_qs));
}

TEST(FeedbackMailTest, CoreDraftNeedsBothTexts)
{
    // Unknown keys such as x are ignored, but a missing text or a number in its place throws.
    EXPECT_EQ(FeedbackDraft::decode(JSONValue::parse(R"({"url": "mailto:a@b.c", "text": "t", "x": 1})")),
              (FeedbackDraft{u"mailto:a@b.c"_qs, u"t"_qs}));
    EXPECT_THROW(FeedbackDraft::decode(JSONValue::parse(R"({"url": "mailto:a@b.c"})")), DecodingError);
    EXPECT_THROW(FeedbackDraft::decode(JSONValue::parse(R"({"url": 1, "text": "t"})")), DecodingError);
}

} // namespace
