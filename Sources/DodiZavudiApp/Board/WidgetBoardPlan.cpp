/*
 * Stateless rules that turn the store's widgets and page layouts into the tile board's types and
 * back, and decide what a tile shows, what its menu offers and what opening it leads to. read()
 * and write() belong together: on the overview read() takes the hidden widgets out, and write()
 * puts them back from the stored layout. tile() builds on section(), so a section tile is chosen
 * only when the answer really holds that section.
 */
#include "DodiZavudiApp/Board/WidgetBoardPlan.h"

namespace DodiZavudiApp {

namespace {

// The stored layout keeps spans and heights in hashes, the tile board in sorted maps. A missing
// hash stays missing and does not become an empty map, so the two cases remain distinct in both
// directions.
template <typename Value> std::optional<QMap<QString, Value>> toMap(const std::optional<QHash<QString, Value>>& hash)
{
    if (!hash)
        return std::nullopt;
    QMap<QString, Value> map;
    for (auto it = hash->cbegin(); it != hash->cend(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

template <typename Value> std::optional<QHash<QString, Value>> toHash(const std::optional<QMap<QString, Value>>& map)
{
    if (!map)
        return std::nullopt;
    QHash<QString, Value> hash;
    for (auto it = map->cbegin(); it != map->cend(); ++it)
        hash.insert(it.key(), it.value());
    return hash;
}

} // namespace

QList<BramwickUI::TileSpec> WidgetBoardPlan::tiles(const QList<WidgetView>& widgets)
{
    QList<BramwickUI::TileSpec> result;
    for (const WidgetView& widget : widgets)
        result.append({widget.id, widget.title, widget.size == DodiZavudiKit::WidgetSize::large ? 0 : 1});
    return result;
}

TileLayout WidgetBoardPlan::read(DashboardPageID page, const WidgetPageLayout& stored)
{
    TileLayout layout{stored.order, stored.hidden, toMap(stored.spans), toMap(stored.heights)};
    if (page == DashboardPageID::overview) {
        layout.order = stored.visible();
        layout.hidden.clear();
    }
    return layout;
}

WidgetPageLayout WidgetBoardPlan::write(DashboardPageID page, const TileLayout& edited,
                                        const WidgetPageLayout& storedOverview)
{
    WidgetPageLayout layout{edited.order, edited.hidden, toHash(edited.spans), toHash(edited.heights)};
    // Other pages show their hidden tiles to the board, so the edited layout is already complete.
    if (page != DashboardPageID::overview)
        return layout;
    const QStringList visible = edited.visible();
    // Gathers the stored ids that are not visible now, both those off the overview before and
    // those just hidden. With stored order a, b, c and c, a visible after the edit, rest is b; the
    // order becomes c, a, b and hidden is b.
    QStringList rest;
    for (const QString& id : storedOverview.order)
        if (!visible.contains(id))
            rest.append(id);
    layout.order = visible + rest;
    layout.hidden = rest;
    return layout;
}

QString WidgetBoardPlan::columns(const QString& text, int n, int total)
{
    // For example "{n} of {total}" with 2 and 3 becomes "2 of 3". A text without the marks comes
    // back unchanged.
    QString result = text;
    result.replace(QStringLiteral("{n}"), QString::number(n));
    result.replace(QStringLiteral("{total}"), QString::number(total));
    return result;
}

QString WidgetBoardPlan::allHiddenKey(DashboardPageID page)
{
    return page == DashboardPageID::overview ? QStringLiteral("macos.widgets.tile.allHidden")
                                             : QStringLiteral("macos.family.page.empty");
}

std::optional<DodiZavudiKit::DashboardSectionView>
WidgetBoardPlan::section(const WidgetView& widget, const std::optional<DodiZavudiKit::DashboardView>& answer)
{
    if (!answer || !widget.section)
        return std::nullopt;
    for (const DodiZavudiKit::DashboardSectionView& section : answer->sections)
        if (section.id() == *widget.section)
            return section;
    return std::nullopt;
}

WidgetBoardPlan::Tile WidgetBoardPlan::tile(const WidgetView& widget,
                                            const std::optional<DodiZavudiKit::DashboardView>& answer)
{
    // Size is tested first, so a small widget gets the small card even when its id is dayBrief or
    // training.
    if (widget.size == DodiZavudiKit::WidgetSize::small)
        return Tile::small;
    if (widget.id == u"dayBrief")
        return Tile::dayBrief;
    // A large training widget without data falls through to the section test and, failing that, to
    // the placeholder.
    if (widget.id == u"training" && widget.hasData && widget.training)
        return Tile::training;
    return section(widget, answer) ? Tile::section : Tile::placeholder;
}

QList<WidgetBoardPlan::MenuEntry> WidgetBoardPlan::menu(const WidgetView& widget)
{
    QList<MenuEntry> entries;
    // Training goes before focus, as in open(). A focus gets an entry only on a small widget; hide
    // and customize follow for every widget.
    if (widget.opensTraining())
        entries.append(MenuEntry::openTraining);
    else if (widget.size == DodiZavudiKit::WidgetSize::small && widget.focus)
        entries.append(MenuEntry::openFocus);
    entries << MenuEntry::hide << MenuEntry::customize;
    return entries;
}

WidgetBoardPlan::Target WidgetBoardPlan::open(const WidgetView& widget, bool editing)
{
    if (editing)
        return Target::none;
    if (widget.opensTraining())
        return Target::training;
    return widget.focus ? Target::focus : Target::none;
}

} // namespace DodiZavudiApp
