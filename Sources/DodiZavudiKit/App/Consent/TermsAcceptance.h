#pragma once

#include <QString>
#include <QUrl>

namespace Platform {
class Defaults;
}

namespace DodiZavudiKit {

// Which version of the terms the user accepted, kept in the application's defaults. Acceptance is an
// exact text match, so a new version asks everyone again.
class TermsAcceptance {
public:
    static inline const QString currentVersion = QStringLiteral("2026-12-05");
    static inline const QString defaultsKey = QStringLiteral("termsAcceptedVersion");

    explicit TermsAcceptance(Platform::Defaults& defaults) : m_defaults(defaults) {}

    bool hasAcceptedCurrent() const;
    void accept();
    void reset();

private:
    Platform::Defaults& m_defaults;
};

// The web pages the terms page and the About page open.
struct LegalLinks {
    static const QUrl& terms();
    static const QUrl& privacy();
    static const QUrl& bramwick();
    // The family's web site, the base of the links above and of the guides page.
    static const QUrl& familySite();
};

} // namespace DodiZavudiKit
