#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace BramwickLinkCore {

// RFC 3339 date-times as the link writes them: date, "T", hh:mm:ss, an optional fraction, and "Z"
// or an offset "+hh:mm". Nothing looser (no missing seconds, no lower-case letters), and no instant
// whose UTC year lies outside 0001 to 9999, which `format` could not write as it reads.
struct InternetDateTime {
    enum class Fraction { refused, allowed };

    static std::optional<QDateTime> parse(const QString& text, Fraction fraction);
    // UTC without fractional seconds, e.g. 2026-03-01T08:15:00Z.
    static QString format(const QDateTime& instant);
};

} // namespace BramwickLinkCore
