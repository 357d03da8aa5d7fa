#pragma once

#include "DodiZavudiKit/Foundation/SourceID.h"

#include <QString>

namespace DodiZavudiKit {

// One line of the sources' status list.
struct SourceStatusRow {
    SourceID id = SourceID::apple_health;
    QString label;
    QString text;

    bool operator==(const SourceStatusRow&) const = default;
};

// One entry of a picker: the value it stores and sends, and what it shows.
struct SettingsChoice {
    QString id;
    QString label;

    bool operator==(const SettingsChoice&) const = default;
};

// What a profile row does after committing its typed text.
struct ProfileCommitOutcome {
    enum class Kind {
        invalid, // show `message` under the row and keep the input
        done,    // clear the message, show the stored value's input text
        kept,    // leave the row as it is
    };

    Kind kind = Kind::done;
    QString message;

    static ProfileCommitOutcome invalid(QString message) { return {Kind::invalid, std::move(message)}; }
    static ProfileCommitOutcome done() { return {Kind::done, {}}; }
    static ProfileCommitOutcome kept() { return {Kind::kept, {}}; }

    bool operator==(const ProfileCommitOutcome&) const = default;
};

} // namespace DodiZavudiKit
