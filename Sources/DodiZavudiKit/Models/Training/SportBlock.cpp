/*
 * Builds SportBlock values from JSON by looking up the "kind" text in a table of decoders, each of
 * which fills one alternative of the payload variant. Sections and choices contain block lists
 * themselves, so decoding recurses through SkippingList back into SportBlock::decode. An unknown
 * block is thereby dropped from the list it stands in, and its parent survives.
 */
#include "DodiZavudiKit/Models/Training/SportBlock.h"

#include "DodiZavudiKit/Foundation/DecodingLists.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

namespace {

// Lenient towards the elements only: the list itself must be there.
QList<SportBlock> lenientBlocks(const ObjectReader& r, const QString& key)
{
    return r.required<SkippingList<SportBlock>>(key).items;
}

SportBlock::Payload decodeKpis(const ObjectReader& r)
{
    return SportBlock::Kpis{r.required<QList<SportBlock::Kpi>>(u"items"), r.optional<QList<SportBlock::Kpi>>(u"more")};
}

SportBlock::Payload decodeSection(const ObjectReader& r)
{
    SportBlock::Section section;
    section.title = r.required<QString>(u"title");
    section.note = r.optional<QString>(u"note");
    section.body = lenientBlocks(r, u"body"_s);
    section.part = lenientCase<WorkoutPart>(r, u"part");
    return section;
}

SportBlock::Payload decodeTable(const ObjectReader& r)
{
    SportBlock::Table table;
    table.head = r.optional<QList<QString>>(u"head");
    // Row lengths are not compared with each other or with the head, so code that walks columns
    // must check each row's size.
    table.rows = r.required<QList<QList<QString>>>(u"rows");
    table.highlight = r.optional<qint64>(u"highlight");
    table.highlightLabel = r.optional<QString>(u"highlightLabel");
    return table;
}

// Line, Muted and Note have the same shape; the template argument alone decides which alternative
// is held and so keeps the kind apart.
template <typename Text> SportBlock::Payload decodeText(const ObjectReader& r)
{
    return Text{r.required<QString>(u"text")};
}

template <typename View> SportBlock::Payload decodeNested(const ObjectReader& r, const QString& key)
{
    return r.required<View>(key);
}

struct KindEntry {
    std::u16string_view kind;
    SportBlock::Payload (*decode)(const ObjectReader&);
};

// A new payload type needs an entry here, or its blocks count as unknown and vanish from lenient
// lists. "chart" and "scatter" both read the key "chart", but into different views. The fields of
// a "choice" sit beside its "kind", so the whole object is handed on instead of a nested one.
constexpr KindEntry kinds[] = {
    {u"kpis", decodeKpis},
    {u"section", decodeSection},
    {u"chart", [](const ObjectReader& r) { return decodeNested<SportChartView>(r, u"chart"_s); }},
    {u"line", decodeText<SportBlock::Line>},
    {u"muted", decodeText<SportBlock::Muted>},
    {u"note", decodeText<SportBlock::Note>},
    {u"table", decodeTable},
    {u"scatter", [](const ObjectReader& r) { return decodeNested<SportScatterView>(r, u"chart"_s); }},
    {u"choice",
     [](const ObjectReader& r) -> SportBlock::Payload { return SportChoice::decode(JSONValue(r.object())); }},
    {u"gradeProfile", [](const ObjectReader& r) { return decodeNested<GradeProfileView>(r, u"profile"_s); }},
};

} // namespace

SportChoice::Option SportChoice::Option::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"id"), r.required<QString>(u"label")};
}

// With variants "a" and "b" and initial "a", option "b" gives b's blocks, while "z" or no option
// gives a's. A variant that exists but is empty is returned empty, without falling back.
QList<SportBlock> SportChoice::blocks(const std::optional<QString>& option) const
{
    if (option)
        if (const auto it = variants.constFind(*option); it != variants.constEnd())
            return it.value();
    return variants.value(initial);
}

SportChoice SportChoice::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    SportChoice choice;
    choice.id = r.required<QString>(u"id");
    choice.label = r.required<QString>(u"label");
    choice.initial = r.required<QString>(u"initial");
    choice.options = r.required<QList<Option>>(u"options");
    // Nothing checks that the initial id or the option ids have a variant here; blocks() covers
    // the gap.
    choice.variants = decodeBlockLists(r, u"variants"_s);
    return choice;
}

// Defined here because SportBlock is still incomplete where the header declares SportChoice. A new
// field must be added by hand, or equality ignores it.
bool SportChoice::operator==(const SportChoice& other) const
{
    return id == other.id && label == other.label && initial == other.initial && options == other.options &&
           variants == other.variants;
}

SportBlock::Kpi SportBlock::Kpi::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"label"), r.required<QString>(u"value")};
}

bool SportBlock::Section::operator==(const Section& other) const
{
    return title == other.title && note == other.note && body == other.body && part == other.part;
}

SportBlock SportBlock::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    const QString kind = r.required<QString>(u"kind");
    for (const KindEntry& entry : kinds)
        if (QStringView(entry.kind.data(), qsizetype(entry.kind.size())) == kind)
            return {entry.decode(r)};
    throw UnknownKind();
}

// Variants with different alternatives are unequal, so a Line and a Note with the same text
// differ.
bool SportBlock::operator==(const SportBlock& other) const { return payload == other.payload; }

QHash<QString, QList<SportBlock>> decodeBlockLists(const ObjectReader& r, const QString& key)
{
    QHash<QString, QList<SportBlock>> lists;
    const auto lenient = r.required<QHash<QString, SkippingList<SportBlock>>>(key);
    // A key whose blocks were all skipped stays in the result with an empty list, so a lookup
    // finds it and uses no fallback.
    for (auto it = lenient.begin(); it != lenient.end(); ++it)
        lists.insert(it.key(), it.value().items);
    return lists;
}

} // namespace DodiZavudiKit
