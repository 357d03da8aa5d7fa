/*
 * Takes column keys in order up to the limit; "day" is skipped without using up a place, so day,
 * a, b with a limit of 2 gives a, b.
 */
#include "DodiZavudiKit/Layout/PhoneDayRows.h"

namespace DodiZavudiKit {

QList<QString> PhoneDayRows::columns(const std::optional<QList<QString>>& keys, qsizetype limit)
{
    QList<QString> kept;
    if (!keys)
        return kept;
    for (const QString& key : *keys) {
        if (kept.size() >= limit)
            break;
        if (key != u"day")
            kept.append(key);
    }
    return kept;
}

} // namespace DodiZavudiKit
