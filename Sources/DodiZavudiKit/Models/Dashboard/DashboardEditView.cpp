#include "DodiZavudiKit/Models/Dashboard/DashboardEditView.h"

#include "DodiZavudiKit/Foundation/DecodingLists.h"
#include "DodiZavudiKit/Foundation/SimdjsonValue.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

namespace {

// A preview whose own id names no section kind leaves the row without content.
template <JSONSource V> std::optional<DashboardSectionView> decodeContent(const ObjectReaderOf<V>& reader)
{
    const auto& content = reader.member(u"content"_s);
    if (content.isNull())
        return std::nullopt;
    try {
        return decodeOrSkip<DashboardSectionView>(content);
    } catch (const DecodingError& error) {
        throw DecodingError(u"content: "_s + QString::fromUtf8(error.what()));
    }
}

} // namespace

template <JSONSource V> DashboardEditView::Section DashboardEditView::Section::decode(const V& value)
{
    const ObjectReaderOf r(value);
    const std::optional<DashboardSectionID> id = fromRaw<DashboardSectionID>(r.template required<QString>(u"id"_s));
    if (!id)
        throw UnknownKind();
    Section row;
    row.id = *id;
    row.name = r.template required<QString>(u"name"_s);
    row.hidden = r.template required<bool>(u"hidden"_s);
    row.halfWidth = r.template required<bool>(u"halfWidth"_s);
    row.moveLabel = r.template required<QString>(u"moveLabel"_s);
    row.toggleLabel = r.template required<QString>(u"toggleLabel"_s);
    row.hiddenTag = r.template optional<QString>(u"hiddenTag"_s);
    row.content = decodeContent(r);
    row.empty = r.template required<QString>(u"empty"_s);
    return row;
}

template <JSONSource V> DashboardEditView DashboardEditView::decode(const V& value)
{
    const ObjectReaderOf r(value);
    return {r.template required<QString>(u"hint"_s), r.template required<QString>(u"reset"_s),
            r.template required<QString>(u"done"_s), r.template required<SkippingList<Section>>(u"sections"_s).items};
}

DZ_DECODE_FROM_BOTH_SOURCES(DashboardEditView::Section);
DZ_DECODE_FROM_BOTH_SOURCES(DashboardEditView);

} // namespace DodiZavudiKit
