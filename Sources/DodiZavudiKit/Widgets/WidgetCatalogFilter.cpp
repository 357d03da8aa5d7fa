/*
 * Searches widget titles through ICU's collated string search, so letters match by the rules of
 * the given locale. The main filter() trims the query, opens one collator for the whole pass and
 * copies matching widgets into new groups, keeping the order of both. Without a collator it falls
 * back to Qt's search, which ignores case the same way in every locale.
 */
#include "DodiZavudiKit/Widgets/WidgetCatalogFilter.h"

#include <QLocale>

#include <unicode/ucol.h>
#include <unicode/usearch.h>

#include <memory>

namespace DodiZavudiKit {

namespace {

struct CollatorClose {
    void operator()(UCollator* collator) const { ucol_close(collator); }
};

// Secondary strength: letter case is ignored, accents are not.
std::unique_ptr<UCollator, CollatorClose> openCollator(const QString& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UCollator, CollatorClose> collator(ucol_open(locale.toUtf8().constData(), &status));
    if (U_FAILURE(status))
        return nullptr;
    ucol_setStrength(collator.get(), UCOL_SECONDARY);
    return collator;
}

bool contains(UCollator* collator, const QString& text, const QString& pattern)
{
    // ICU refuses an empty text or pattern as an illegal argument. The text is checked here, the
    // pattern already in filter().
    if (text.isEmpty())
        return false;
    UErrorCode status = U_ZERO_ERROR;
    UStringSearch* search = usearch_openFromCollator(
        reinterpret_cast<const UChar*>(pattern.utf16()), int32_t(pattern.size()),
        reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()), collator, nullptr, &status);
    if (U_FAILURE(status))
        return false;
    const bool found = usearch_first(search, &status) != USEARCH_DONE && U_SUCCESS(status);
    usearch_close(search);
    return found;
}

} // namespace

QList<WidgetCatalogGroup> WidgetCatalogFilter::filter(const QList<WidgetCatalogGroup>& groups, const QString& query,
                                                      const QString& locale)
{
    const QString pattern = query.trimmed();
    // A blank query hands back the groups as they came, empty ones included; other queries drop
    // groups left without a match.
    if (pattern.isEmpty())
        return groups;
    // The locale decides which letters pair up: under "tr_TR" the query "i" does not find "I",
    // which belongs to the dotless "ı", while under "en_US" it does.
    const auto collator = openCollator(locale);
    QList<WidgetCatalogGroup> kept;
    for (const WidgetCatalogGroup& group : groups) {
        WidgetCatalogGroup matching{group.group, {}};
        for (const WidgetView& widget : group.items)
            if (collator ? contains(collator.get(), widget.title, pattern)
                         : widget.title.contains(pattern, Qt::CaseInsensitive))
                matching.items.append(widget);
        if (!matching.items.isEmpty())
            kept.append(std::move(matching));
    }
    return kept;
}

QList<WidgetCatalogGroup> WidgetCatalogFilter::filter(const QList<WidgetCatalogGroup>& groups, const QString& query)
{
    return filter(groups, query, QLocale().name());
}

} // namespace DodiZavudiKit
