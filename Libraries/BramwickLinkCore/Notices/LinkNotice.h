/*
 * Value types for a notice on its way from a posting app to the assistant and for what comes back.
 * A LinkNotice is the message itself; a LinkNoticeEntry wraps it with what the board has to
 * remember, above all the phase, which starts at offered and may pass through atLumo and system
 * before closed. Claims and answers are small results. The defaulted comparisons compare every
 * member, so two entries with the same id but different phases are unequal.
 */
#pragma once

#include "BramwickLinkCore/JSON/JSONValue.h"
#include "BramwickLinkCore/JSON/RawValue.h"

#include <QList>
#include <QString>

#include <optional>

namespace BramwickLinkCore {

// A short message a family app hands to the assistant app, possibly with buttons.
struct LinkNotice {
    static constexpr qsizetype maxIdLength = 200; // bytes, for the id, the kind and action ids
    static constexpr qsizetype maxTitleLength = 200;
    static constexpr qsizetype maxBodyLength = 2000;
    static constexpr qsizetype maxActions = 12;
    static constexpr qsizetype maxLabelLength = 200;

    struct Action {
        QString id;
        QString label;
        bool operator==(const Action&) const = default;
    };

    QString id;
    QString kind;
    QString title;
    QString body;
    QList<Action> actions;
    std::optional<JSONValue> data;
    // With no value the notice never runs out by itself; otherwise the board's sweep closes it as
    // soon as the clock reaches this time.
    std::optional<qint64> expiresAt; // wall-clock milliseconds since 1970

    bool operator==(const LinkNotice&) const = default;

    bool isValid() const;

    JSONValue toJSON() const;
    static LinkNotice fromJSON(const JSONValue& value);
};

enum class LinkNoticeFallback { immediate, scheduledBySystem };

// Where a notice on the board stands; only `atLumo` names a session.
struct LinkNoticePhase {
    enum class Kind { offered, atLumo, system, closed };

    Kind kind = Kind::offered;
    // Left empty by the factories of the other phases, so that equality does not depend on a
    // leftover session.
    QString session;

    static LinkNoticePhase offered() { return {Kind::offered, {}}; }
    static LinkNoticePhase atLumo(QString session) { return {Kind::atLumo, std::move(session)}; }
    static LinkNoticePhase system() { return {Kind::system, {}}; }
    static LinkNoticePhase closed() { return {Kind::closed, {}}; }

    bool operator==(const LinkNoticePhase&) const = default;

    JSONValue toJSON() const;
    static LinkNoticePhase fromJSON(const JSONValue& value);
};

struct LinkNoticeEntry {
    LinkNotice notice;
    std::optional<JSONValue> payload; // stays with the poster, never sent to the assistant
    LinkNoticeFallback fallback = LinkNoticeFallback::immediate;
    LinkNoticePhase phase;
    // Set when the board closes the entry and cleared when its id is offered again; the board's
    // sweep counts the keeping time from here.
    std::optional<qint64> closedAt;

    const QString& id() const { return notice.id; }
    bool operator==(const LinkNoticeEntry&) const = default;

    JSONValue toJSON() const;
    static LinkNoticeEntry fromJSON(const JSONValue& value);
};

struct LinkNoticeClaim {
    bool granted = false;
    // True when the id had not been shown before, either at the assistant or by the system; a
    // refused claim leaves it false.
    bool firstShown = false;
    bool operator==(const LinkNoticeClaim&) const = default;
};

struct LinkNoticeAnswer {
    enum class Outcome { done, changed, failed };

    // Starts as failed, so an answer that was never filled in does not read as done.
    Outcome outcome = Outcome::failed;
    std::optional<QString> feedback;

    bool operator==(const LinkNoticeAnswer&) const = default;

    JSONValue toJSON() const;
    static LinkNoticeAnswer fromJSON(const JSONValue& value);
};

QString rawValue(LinkNoticeFallback fallback);
template <> std::optional<LinkNoticeFallback> fromRaw<LinkNoticeFallback>(const QString& text);
QString rawValue(LinkNoticeAnswer::Outcome outcome);
template <> std::optional<LinkNoticeAnswer::Outcome> fromRaw<LinkNoticeAnswer::Outcome>(const QString& text);

} // namespace BramwickLinkCore
