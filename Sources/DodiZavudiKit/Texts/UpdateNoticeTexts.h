#pragma once

#include "DodiZavudiKit/Texts/Messages.h"

#include <QString>

#include <optional>

namespace DodiZavudiKit {

// The texts of the update notices: updates only in the installed app, its button, updates waiting
// for the terms.
struct UpdateNoticeTexts {
    QString message;
    QString ok;
    QString termsPending;

    bool operator==(const UpdateNoticeTexts&) const = default;

    static UpdateNoticeTexts make(const std::optional<Messages>& messages, const QString& language, const QString& app);
};

} // namespace DodiZavudiKit
