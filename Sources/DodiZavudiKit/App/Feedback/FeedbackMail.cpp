/*
 * Builds a feedback mail in two forms from the same subject and body: a percent-encoded mailto
 * address and readable plain text. A draft can also be decoded from JSON, which yields the same
 * type, so the receiver treats both alike. The prompts follow the interface language, while the
 * labels of the technical lines stay in English.
 */
#include "DodiZavudiKit/App/Feedback/FeedbackMail.h"

#include "DodiZavudiKit/Foundation/Decoding.h"
#include "DodiZavudiKit/Texts/FallbackTexts.h"

#include <QStringList>

namespace DodiZavudiKit {

FeedbackDraft FeedbackDraft::decode(const JSONValue& value)
{
    // Braced initialisers run left to right, so with both fields missing the error concerns "url".
    const ObjectReader reader(value);
    return {reader.required<QString>(QStringLiteral("url")), reader.required<QString>(QStringLiteral("text"))};
}

FeedbackDraft FeedbackMail::draft(const QString& version, const QString& macos, const QString& arch,
                                  const QString& locale, const QString& language)
{
    const QString subject =
        FallbackTexts::text(FallbackKey::feedbackSubject, language, {{QStringLiteral("version"), version}});
    const QString body = QStringList{
        FallbackTexts::text(FallbackKey::feedbackPrompt, language, {}),
        QString(),
        FallbackTexts::text(FallbackKey::feedbackScreenshot, language, {}),
        QString(),
        QStringLiteral("---"), QStringLiteral("Version: ") + version,
                                              QStringLiteral("macOS: ") + macos,
                                                             QStringLiteral("Arch: ") + arch,
                                                                            QStringLiteral("Locale: ") + locale,
                                                                            }
                                                                                .join(u'\n');
    // Subject and body are encoded separately: a raw "&" or line break in them would otherwise end
    // the field or damage the address.
    const QString url = QStringLiteral("mailto:") + to +
                                       QStringLiteral("?subject=") + encodeURIComponent(subject) +
                                                      QStringLiteral("&body=") + encodeURIComponent(body);
    const QString text =
        QStringList{QStringLiteral("To: ") + to, QStringLiteral("Subject: ") + subject, QString(), body}.join(u'\n');
    return {url, text};
}

QString FeedbackMail::encodeURIComponent(const QString& text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    static const QByteArray unreserved = QByteArrayLiteral("-_.!~*'()");
    QString encoded;
    for (const char c : text.toUtf8()) {
        // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and
        // index outside the hex table.
        const auto byte = static_cast<unsigned char>(c);
        const bool alphanumeric =
            (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9');
        if (alphanumeric || unreserved.contains(c)) {
            encoded += QChar(byte);
        } else {
            encoded += u'%';
            // High half first, then the low half: a line break, 0x0A, gives "%0A", and "ä", the
            // bytes C3 A4, gives "%C3%A4".
            encoded += QChar(hex[byte >> 4]);
            encoded += QChar(hex[byte & 0xF]);
        }
    }
    return encoded;
}

} // namespace DodiZavudiKit
