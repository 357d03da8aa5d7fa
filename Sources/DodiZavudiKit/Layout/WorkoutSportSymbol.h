#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace DodiZavudiKit {

// The symbol that stands for a workout's sport.
struct WorkoutSportSymbol {
    static const QString fallback;

    static QString name(const std::optional<QString>& sport);
    // Every symbol name `name` can give, the fallback included.
    static QStringList allNames();
};

} // namespace DodiZavudiKit
