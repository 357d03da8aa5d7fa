#include "DodiZavudiKit/Models/Training/SportFocusView.h"

#include "DodiZavudiKit/Foundation/DecodingLists.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

SportFocusView::Tab SportFocusView::Tab::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"id"_s), r.required<QString>(u"label"_s)};
}

SportFocusView SportFocusView::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    SportFocusView sport;
    sport.tabsLabel = r.required<QString>(u"tabsLabel"_s);
    sport.tabs = r.required<QList<Tab>>(u"tabs"_s);
    sport.all = r.required<SkippingList<SportBlock>>(u"all"_s).items;
    sport.sports = decodeBlockLists(r, u"sports"_s);
    return sport;
}

} // namespace DodiZavudiKit
