/*
 * Decodes the sport part of a focus answer, reading the tabs strictly and the blocks leniently.
 */
#include "DodiZavudiKit/Models/Training/SportFocusView.h"

#include "DodiZavudiKit/Foundation/DecodingLists.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

SportFocusView::Tab SportFocusView::Tab::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"id"), r.required<QString>(u"label")};
}

SportFocusView SportFocusView::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    SportFocusView sport;
    sport.tabsLabel = r.required<QString>(u"tabsLabel");
    sport.tabs = r.required<QList<Tab>>(u"tabs");
    sport.all = r.required<SkippingList<SportBlock>>(u"all").items;
    // The tabs' ids are not matched against these keys; blocks() answers with the list for all
    // sports when a key is missing.
    sport.sports = decodeBlockLists(r, u"sports"_s);
    return sport;
}

} // namespace DodiZavudiKit
