/*
 * Keeps the accepted version of the terms in the defaults and provides the fixed web addresses,
 * each built at its first use and then kept, so the returned references stay valid.
 */
#include "DodiZavudiKit/App/Consent/TermsAcceptance.h"

#include "Platform/Defaults.h"

namespace DodiZavudiKit {

// Any other stored version counts as not accepted, even a later one.
bool TermsAcceptance::hasAcceptedCurrent() const { return m_defaults.string(defaultsKey) == currentVersion; }

void TermsAcceptance::accept() { m_defaults.setString(defaultsKey, currentVersion); }

void TermsAcceptance::reset() { m_defaults.remove(defaultsKey); }

namespace {

QUrl fixedURL(const QString& text)
{
    QUrl url(text, QUrl::StrictMode);
    // Strict parsing makes a malformed text invalid, which this catches in debug builds.
    Q_ASSERT(url.isValid());
    return url;
}

} // namespace

const QUrl& LegalLinks::familySite()
{
    static const QUrl url = fixedURL(QStringLiteral("https://lumo.bramwick.ch"));
    return url;
}

const QUrl& LegalLinks::terms()
{
    // The base has no slash at its end; adding one there would give "//terms".
    static const QUrl url = fixedURL(familySite().toString() + QStringLiteral("/terms"));
    return url;
}

const QUrl& LegalLinks::privacy()
{
    static const QUrl url = fixedURL(familySite().toString() + QStringLiteral("/privacy"));
    return url;
}

const QUrl& LegalLinks::bramwick()
{
    static const QUrl url = fixedURL(QStringLiteral("https://bramwick.ch/"));
    return url;
}

} // namespace DodiZavudiKit
