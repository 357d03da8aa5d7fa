#include "DodiZavudiKit/Models/Dashboard/DashboardEditView.h"

#include "DodiZavudiKit/Foundation/DecodingLists.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

namespace {

// A preview whose own id names no section kind leaves the row without content.
std::optional<DashboardSectionView> decodeContent(const ObjectReader& reader)
{
    const JSONValue& content = reader.member(u"content"_s);
    if (content.isNull())
        return std::nullopt;
    try {
        return decodeOrSkip<DashboardSectionView>(content);
    } catch (const DecodingError& error) {
        throw DecodingError(u"content: "_s + QString::fromUtf8(error.what()));
    }
}

} // namespace

DashboardEditView::Section DashboardEditView::Section::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    const std::optional<DashboardSectionID> id = fromRaw<DashboardSectionID>(r.required<QString>(u"id"_s));
    if (!id)
        throw UnknownKind();
    Section row;
    row.id = *id;
    row.name = r.required<QString>(u"name"_s);
    row.hidden = r.required<bool>(u"hidden"_s);
    row.halfWidth = r.required<bool>(u"halfWidth"_s);
    row.moveLabel = r.required<QString>(u"moveLabel"_s);
    row.toggleLabel = r.required<QString>(u"toggleLabel"_s);
    row.hiddenTag = r.optional<QString>(u"hiddenTag"_s);
    row.content = decodeContent(r);
    row.empty = r.required<QString>(u"empty"_s);
    return row;
}

DashboardEditView DashboardEditView::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"hint"_s), r.required<QString>(u"reset"_s), r.required<QString>(u"done"_s),
            r.required<SkippingList<Section>>(u"sections"_s).items};
}

} // namespace DodiZavudiKit
