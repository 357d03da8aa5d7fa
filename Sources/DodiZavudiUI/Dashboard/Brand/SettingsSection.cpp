/*
 * Maps the settings pages and their groups to raw names, title keys and symbols, and back from raw
 * names. One table holds a row per page, and most page lookups index it by the enum's value, so
 * table and enum must keep the same order. The pages of a group are listed separately, because
 * their display order differs from the table's. A new page therefore needs an enum case, a table
 * row and an entry in its group's list.
 */
#include "DodiZavudiUI/Dashboard/Brand/SettingsSection.h"

#include <array>

namespace DodiZavudiUI {

namespace {

struct SectionRow {
    SettingsSection section;
    const char* raw;
    const char* symbol;
    SettingsGroup group;
};

// The size is part of the contract: too few rows would still compile and leave empty ones with
// null names at the end.
constexpr std::array<SectionRow, 16> sectionRows{{
    {SettingsSection::allgemein, "allgemein", "gearshape", SettingsGroup::general},
    {SettingsSection::datenstand, "datenstand", "chart.bar.doc.horizontal", SettingsGroup::general},
    {SettingsSection::dashboard, "dashboard", "square.grid.2x2", SettingsGroup::general},
    {SettingsSection::profil, "profil", "person.crop.circle", SettingsGroup::general},
    {SettingsSection::ultrahuman, "ultrahuman", "circle.circle", SettingsGroup::sources},
    {SettingsSection::withings, "withings", "scalemass", SettingsGroup::sources},
    {SettingsSection::strava, "strava", "figure.run", SettingsGroup::sources},
    {SettingsSection::oura, "oura", "circle.dashed", SettingsGroup::sources},
    {SettingsSection::polar, "polar", "heart.circle", SettingsGroup::sources},
    {SettingsSection::whoop, "whoop", "waveform.path.ecg", SettingsGroup::sources},
    {SettingsSection::intervals, "intervals", "chart.line.uptrend.xyaxis", SettingsGroup::sources},
    {SettingsSection::android, "android", "iphone.gen2", SettingsGroup::imports},
    {SettingsSection::apple, "apple", "heart.text.square", SettingsGroup::imports},
    {SettingsSection::workouts, "workouts", "folder", SettingsGroup::imports},
    {SettingsSection::privatsphaere, "privatsphaere", "hand.raised", SettingsGroup::general},
    {SettingsSection::ueber, "ueber", "info.circle", SettingsGroup::about},
}};

// Relies on row n describing enum value n; there is no range check.
const SectionRow& rowOf(SettingsSection section) { return sectionRows[static_cast<size_t>(section)]; }

// Indexed by SettingsGroup, so it follows that enum's order.
constexpr std::array<const char*, 4> groupRaw{"general", "sources", "imports", "about"};

} // namespace

namespace SettingsSections {

const QList<SettingsSection>& allCases()
{
    // Built from the table on the first call and kept, so the returned reference stays valid and
    // the order is the table's.
    static const QList<SettingsSection> cases = [] {
        QList<SettingsSection> all;
        for (const SectionRow& row : sectionRows)
            all.append(row.section);
        return all;
    }();
    return cases;
}

QString rawValue(SettingsSection section) { return QString::fromLatin1(rowOf(section).raw); }

std::optional<SettingsSection> fromRawValue(QStringView raw)
{
    for (const SectionRow& row : sectionRows)
        if (raw == QLatin1StringView(row.raw))
            return row.section;
    // Unknown and empty names end here, as do group names such as "sources".
    return std::nullopt;
}

// Two pages have keys of their own that do not contain their raw value; the others append it to a
// shared prefix, so profil becomes "health.settings.tab.profil". Renaming a raw value thus changes
// its title key too.
QString titleKey(SettingsSection section)
{
    switch (section) {
    case SettingsSection::allgemein:
        return QStringLiteral("macos.settings.tab.general");
    case SettingsSection::ueber:
        return QStringLiteral("macos.settings.tab.about");
    default:
        return QStringLiteral("health.settings.tab.") + rawValue(section);
    }
}

QString symbol(SettingsSection section) { return QString::fromLatin1(rowOf(section).symbol); }

SettingsGroup group(SettingsSection section) { return rowOf(section).group; }

} // namespace SettingsSections

namespace SettingsGroups {

const QList<SettingsGroup>& allCases()
{
    static const QList<SettingsGroup> cases{SettingsGroup::general, SettingsGroup::sources, SettingsGroup::imports,
                                            SettingsGroup::about};
    return cases;
}

QString rawValue(SettingsGroup group) { return QString::fromLatin1(groupRaw[static_cast<size_t>(group)]); }

std::optional<SettingsGroup> fromRawValue(QStringView raw)
{
    // Compares against the same names rawValue returns, so the two directions cannot drift apart.
    for (SettingsGroup group : allCases())
        if (raw == rawValue(group))
            return group;
    return std::nullopt;
}

// For sources this gives "macos.settings.group.sources"; callers have to handle the empty result
// for about.
std::optional<QString> titleKey(SettingsGroup group)
{
    if (group == SettingsGroup::about)
        return std::nullopt;
    return QStringLiteral("macos.settings.group.") + rawValue(group);
}

// These lists must agree with the group column of the table, since nothing checks one against the
// other. In imports, apple comes before android, the reverse of the table.
const QList<SettingsSection>& sections(SettingsGroup group)
{
    using S = SettingsSection;
    static const QList<S> general{S::allgemein, S::datenstand, S::dashboard, S::profil, S::privatsphaere};
    static const QList<S> sources{S::ultrahuman, S::withings, S::strava, S::oura, S::polar, S::whoop, S::intervals};
    static const QList<S> imports{S::apple, S::android, S::workouts};
    static const QList<S> about{S::ueber};
    switch (group) {
    case SettingsGroup::general:
        return general;
    case SettingsGroup::sources:
        return sources;
    case SettingsGroup::imports:
        return imports;
    // Leaves the switch for the shared return below, which also gives every path a result. With no
    // default label, compilers can warn when a new group is not handled.
    case SettingsGroup::about:
        break;
    }
    return about;
}

} // namespace SettingsGroups

} // namespace DodiZavudiUI
