#pragma once

#include <QString>

namespace DodiZavudiKit {

// The one-line outcome of an action.
struct ActionNotice {
    QString message;
    bool isError = false;

    bool operator==(const ActionNotice&) const = default;
};

} // namespace DodiZavudiKit
