#pragma once

#include "BramwickLinkCore/Notices/LinkNotice.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>

namespace BramwickLinkCore {

// The bytes of the notices file, which keeps a board's entries across restarts. A file of a newer
// format is reported, never read into a board and never overwritten.
struct LinkNoticeBoardFile {
    static constexpr qint64 formatVersion = 1;

    struct LoadState {
        enum class Kind { ok, missing, unreadable, tooNew };
        Kind kind = Kind::missing;
        QString reason;   // unreadable
        qint64 found = 0; // tooNew
        qint64 known = 0; // tooNew

        static LoadState ok() { return {Kind::ok, {}, 0, 0}; }
        static LoadState missing() { return {Kind::missing, {}, 0, 0}; }
        static LoadState unreadable(QString reason) { return {Kind::unreadable, std::move(reason), 0, 0}; }
        static LoadState tooNew(qint64 found, qint64 known) { return {Kind::tooNew, {}, found, known}; }
        bool operator==(const LoadState&) const = default;
    };

    struct Loaded {
        LoadState state;
        QList<LinkNoticeEntry> entries; // empty unless ok
        bool operator==(const Loaded&) const = default;
    };

    class SaveError : public std::runtime_error {
    public:
        SaveError(qint64 foundVersion, qint64 knownVersion)
            : std::runtime_error("tooNew"), found(foundVersion), known(knownVersion)
        {
        }
        qint64 found;
        qint64 known;
    };

    // `bytes` is nothing when there is no file.
    static Loaded decode(const std::optional<QByteArray>& bytes);
    // The new file for `entries`, pretty-printed with sorted keys; throws SaveError when `replacing`
    // holds a newer format, JSONEncodeError when a poster's data holds a number that is not finite.
    static QByteArray encode(const QList<LinkNoticeEntry>& entries, const std::optional<QByteArray>& replacing);
};

} // namespace BramwickLinkCore
