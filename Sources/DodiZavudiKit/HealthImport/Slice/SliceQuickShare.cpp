/*
 * Translates between quick share links and a period with a target. `read` checks scheme and host,
 * then picks the two known query items; `url` writes them back in a form that `read` accepts.
 * `selection` turns the link into a concrete slice, with the last used selection filling what the
 * link leaves open.
 */
#include "DodiZavudiKit/HealthImport/Slice/SliceQuickShare.h"

#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

namespace {

struct QueryItem {
    QString name;
    std::optional<QString> value; // none for an item without "="
};

QList<QueryItem> queryItems(const QUrl& url)
{
    QList<QueryItem> items;
    if (!url.hasQuery())
        return items;
    // Splits the still encoded text and decodes each piece afterwards, so an encoded "&" or "="
    // stays part of its value. Plus signs become spaces before percent decoding, which keeps "%2B"
    // a real plus: "a%26b+c" gives "a&b c".
    for (const QString& piece : url.query(QUrl::FullyEncoded).split(u'&')) {
        const qsizetype equals = piece.indexOf(u'=');
        const auto decoded = [](const QString& text) {
            return QUrl::fromPercentEncoding(QString(text).replace(u'+', u' ').toUtf8());
        };
        if (equals < 0)
            items.append({decoded(piece), std::nullopt});
        else
            items.append({decoded(piece.left(equals)), decoded(piece.mid(equals + 1))});
    }
    return items;
}

// The first item of that name; none when it is missing or has no value.
std::optional<QString> firstValue(const QList<QueryItem>& items, const QString& name)
{
    for (const QueryItem& item : items)
        if (item.name == name)
            return item.value;
    return std::nullopt;
}

} // namespace

std::optional<SliceQuickShare> SliceQuickShare::read(const QUrl& url)
{
    if (!url.isValid() || url.scheme().toLower() != scheme || url.host().toLower() != u"share")
        return std::nullopt;
    const QList<QueryItem> items = queryItems(url);
    SliceQuickShare link;
    // A missing target keeps the default `share`, but an unknown one rejects the whole link.
    if (const std::optional<QString> to = firstValue(items, u"to"_s)) {
        const std::optional<Target> target = fromRaw<Target>(*to);
        if (!target)
            return std::nullopt;
        link.target = *target;
    }
    // An unknown period is no error: the preset stays empty, which means the last selection.
    if (const std::optional<QString> period = firstValue(items, u"period"_s))
        link.preset = fromRaw<SliceSelection::Preset>(*period);
    return link;
}

QUrl SliceQuickShare::url() const
{
    QUrl link;
    link.setScheme(scheme);
    link.setHost(u"share"_s);
    QUrlQuery query;
    // "last" is no preset's raw text, so `read` turns it back into an empty preset and the round
    // trip keeps the value.
    query.addQueryItem(u"period"_s, preset ? rawValue(*preset) : u"last"_s);
    query.addQueryItem(u"to"_s, rawValue(target));
    link.setQuery(query);
    return link;
}

SliceSelection SliceQuickShare::selection(const SliceSelection& last, const QString& today,
                                          const HealthDayPlan& plan) const
{
    if (!preset)
        return last;
    // Only the period comes from the link; the groups stay those of the last selection.
    return SliceSelection::preset(*preset, today, last.groups, plan);
}

} // namespace DodiZavudiKit
