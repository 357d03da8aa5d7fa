/*
 * Decodes the layout editor's form and its rows from JSON. A row is dropped when its id names no
 * section, while a preview of unknown kind costs the row just its content. The empty text is
 * required either way, so a row without a preview still has something to show.
 */
#include "DodiZavudiKit/Models/Dashboard/DashboardEditView.h"

#include "DodiZavudiKit/Foundation/DecodingLists.h"
#include "DodiZavudiKit/Foundation/SimdjsonValue.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

namespace {

// A preview whose own id names no section kind leaves the row without content.
template <JSONSource V> std::optional<DashboardSectionView> decodeContent(const ObjectReaderOf<V>& reader)
{
    const auto& content = reader.member(u"content");
    if (content.isNull())
        return std::nullopt;
    try {
        return decodeOrSkip<DashboardSectionView>(content);
    } catch (const DecodingError& error) {
        // Puts the key in front of the message so that a failure deep inside a preview can be
        // located. What leaves here is a plain DecodingError, whatever derived type was caught.
        throw DecodingError(u"content: "_s + QString::fromUtf8(error.what()));
    }
}

} // namespace

template <JSONSource V> DashboardEditView::Section DashboardEditView::Section::decode(const V& value)
{
    const ObjectReaderOf r(value);
    const std::optional<DashboardSectionID> id = requiredCase<DashboardSectionID>(r, u"id");
    // Thrown before the other keys are read, so a row for an unknown section is skipped even if
    // the rest of it could not be decoded.
    if (!id)
        throw UnknownKind();
    Section row;
    row.id = *id;
    row.name = r.template required<QString>(u"name");
    row.hidden = r.template required<bool>(u"hidden");
    row.halfWidth = r.template required<bool>(u"halfWidth");
    row.moveLabel = r.template required<QString>(u"moveLabel");
    row.toggleLabel = r.template required<QString>(u"toggleLabel");
    row.hiddenTag = r.template optional<QString>(u"hiddenTag");
    row.content = decodeContent(r);
    row.empty = r.template required<QString>(u"empty");
    return row;
}

template <JSONSource V> DashboardEditView DashboardEditView::decode(const V& value)
{
    const ObjectReaderOf r(value);
    return {r.template required<QString>(u"hint"), r.template required<QString>(u"reset"),
            r.template required<QString>(u"done"), r.template required<SkippingList<Section>>(u"sections").items};
}

DZ_DECODE_FROM_BOTH_SOURCES(DashboardEditView::Section);
DZ_DECODE_FROM_BOTH_SOURCES(DashboardEditView);

} // namespace DodiZavudiKit
