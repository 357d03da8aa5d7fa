#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace DodiZavudiUI {

// The settings window's sidebar groups, in sidebar order.
enum class SettingsGroup { general, sources, imports, about };

// The settings window's pages, in declaration order. The raw value is the case name.
enum class SettingsSection {
    allgemein,
    datenstand,
    dashboard,
    profil,
    ultrahuman,
    withings,
    strava,
    oura,
    polar,
    whoop,
    intervals,
    android,
    apple,
    workouts,
    privatsphaere,
    ueber,
};

namespace SettingsSections {
const QList<SettingsSection>& allCases();
QString rawValue(SettingsSection section);
// Exact, case-sensitive match against the raw values.
std::optional<SettingsSection> fromRawValue(QStringView raw);
QString titleKey(SettingsSection section);
// The system symbol name of the page's sidebar row.
QString symbol(SettingsSection section);
SettingsGroup group(SettingsSection section);
} // namespace SettingsSections

namespace SettingsGroups {
const QList<SettingsGroup>& allCases();
QString rawValue(SettingsGroup group);
std::optional<SettingsGroup> fromRawValue(QStringView raw);
// None for the group without a heading.
std::optional<QString> titleKey(SettingsGroup group);
// The group's pages in display order, which is not the declaration order.
const QList<SettingsSection>& sections(SettingsGroup group);
} // namespace SettingsGroups

} // namespace DodiZavudiUI
