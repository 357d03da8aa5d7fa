/*
 * Backs the general settings section: source status and switches, section layout, profile editor,
 * units, appearance and language. The getters derive rows, labels and choices from the loaded
 * snapshot, units, profile and layout, and fall back to a default while those are missing.
 * Switches go through run() and are dropped while another action runs; layout, profile and unit
 * edits go through setLayout(), saveProfile() and setUnits() instead. commitProfile() is the
 * longest path: it filters out untouched input, has the core parse the rest and saves only a real
 * difference.
 */
#include "DodiZavudiKit/Dashboard/DashboardLayoutOps.h"
#include "DodiZavudiKit/Foundation/CallLimits.h"
#include "DodiZavudiKit/Settings/SettingsStore.h"
#include "DodiZavudiKit/Settings/SettingsStoreAttempt.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

namespace {

// Where one numeric field sits in the profile and in a change of it.
struct FieldMembers {
    // Pointers to members, so one piece of code can read or change whichever field is asked for.
    std::optional<ProfileField<double>> ProfileFields::*value;
    ProfileChange<double> ManualProfilePatch::*change;
};

FieldMembers members(ProfileNumberField field)
{
    switch (field) {
    case ProfileNumberField::heightCm:
        return {&ProfileFields::heightCm, &ManualProfilePatch::heightCm};
    case ProfileNumberField::birthYear:
        return {&ProfileFields::birthYear, &ManualProfilePatch::birthYear};
    case ProfileNumberField::maxHr:
        return {&ProfileFields::maxHr, &ManualProfilePatch::maxHr};
    case ProfileNumberField::restingHr:
        return {&ProfileFields::restingHr, &ManualProfilePatch::restingHr};
    // Leaves the switch for the return below, so that every path returns a value without a default
    // label, which would hide a newly added field from compiler warnings.
    case ProfileNumberField::ftpW:
        break;
    }
    return {&ProfileFields::ftpW, &ManualProfilePatch::ftpW};
}

// Builds a change that sets this one field; std::nullopt as the value asks for its removal, as
// removeProfile() does.
ManualProfilePatch patch(ProfileNumberField field, std::optional<double> value)
{
    ManualProfilePatch change;
    change.*members(field).change = value;
    return change;
}

// The reference points into the given profile and is valid only as long as that profile is;
// profileValue() returns a copy.
const std::optional<ProfileField<double>>& member(const ProfileFields& profile, ProfileNumberField field)
{
    return profile.*members(field).value;
}

// Empty both when the profile carries no display texts and when it has none for this field, so
// callers need a fallback.
std::optional<ProfileDisplay> display(const ProfileFields& profile, ProfileNumberField field)
{
    if (!profile.display)
        return std::nullopt;
    const auto it = profile.display->constFind(rawValue(field));
    return it == profile.display->constEnd() ? std::nullopt : std::optional(*it);
}

const QString middleDot = u" \u00B7 "_s;

} // namespace

// Sources and switches

QList<SourceStatusRow> SettingsStore::statusRows() const
{
    if (!m_snapshot)
        return {};
    const QMap<SourceID, SourceStatus>& statuses = m_snapshot->sources.sources;
    QList<SourceStatusRow> rows;
    // These four get a row whenever the snapshot holds a status for them, configured or not. The
    // rows follow the order of this list, not that of the map.
    for (const SourceID source : {SourceID::apple_health, SourceID::ultrahuman, SourceID::withings, SourceID::strava})
        if (const auto it = statuses.constFind(source); it != statuses.constEnd())
            rows.append({source, sourceName(source), it->text});
    // These sources appear only once they are configured.
    for (const SourceID source : {SourceID::rungap, SourceID::oura, SourceID::polar, SourceID::whoop,
                                  SourceID::health_connect, SourceID::samsung_health, SourceID::intervals_icu}) {
        const auto it = statuses.constFind(source);
        if (it == statuses.constEnd() || !it->configured)
            continue;
        const QString label =
            source == SourceID::rungap ? text(u"health.settings.status.rungap"_s) : sourceName(source);
        rows.append({source, label, it->text});
    }
    return rows;
}

QCoro::Task<> SettingsStore::sync()
{
    return run(u"sync"_s, std::nullopt, std::nullopt, u"health.settings.busy.sync"_s);
}

// Counts as on until a snapshot is loaded.
bool SettingsStore::sourceGapHints() const { return !settings() || settings()->sourceGapHintsEnabled(); }

QCoro::Task<> SettingsStore::setSourceGapHints(bool enabled)
{
    return run(u"sourceGapHints"_s, JSONValue(enabled), std::nullopt, workingBusyKey);
}

bool SettingsStore::workoutOnlineExtras() const { return !settings() || settings()->workoutOnlineExtrasEnabled(); }

QCoro::Task<> SettingsStore::setWorkoutOnlineExtras(bool enabled)
{
    return run(u"workoutOnlineExtras"_s, JSONValue(enabled), std::nullopt, workingBusyKey);
}

QCoro::Task<bool> SettingsStore::saveWorkoutOnlineExtrasOff()
{
    const QString action = u"workoutOnlineExtras"_s;
    QPointer self(this);
    const std::shared_ptr<SettingsBackend> backend = m_backend;
    // Calls the backend directly instead of through run(), so it also works while another action
    // is busy and leaves that action's busy text and notice alone.
    const Attempt<ActionResult> answer =
        co_await attempt(backend->action(action, JSONValue(false), std::nullopt, CallLimits::quickCall));
    if (self)
        co_await reloadSnapshot();
    // Uses only the local answer, so the result is right even if the store went away during a
    // wait.
    co_return answer && answer->ok;
}

BestsWindowChoice SettingsStore::bestsWindow() const
{
    return settings() ? settings()->bestsWindowChoice() : BestsWindowChoice::twelveMonths;
}

QCoro::Task<> SettingsStore::setBestsWindow(BestsWindowChoice choice)
{
    return run(u"bestsWindow"_s, JSONValue(rawValue(choice)), std::nullopt, workingBusyKey);
}

// Section layout

QString SettingsStore::sectionName(DashboardSectionID section) const
{
    return text(u"health.layout.section."_s + rawValue(section));
}

QString SettingsStore::sectionText(const QString& key, DashboardSectionID section) const
{
    return text(key, {{u"name"_s, sectionName(section)}});
}

bool SettingsStore::isSectionHidden(DashboardSectionID section) const
{
    // Without a loaded layout no section counts as hidden.
    return m_layout && m_layout->hidden.contains(section);
}

QCoro::Task<> SettingsStore::toggleSection(DashboardSectionID section)
{
    if (!m_layout)
        co_return;
    co_await setLayout(DashboardLayoutOps::toggle(*m_layout, section));
}

QCoro::Task<> SettingsStore::moveSection(DashboardSectionID section, qsizetype index)
{
    if (!m_layout)
        co_return;
    DashboardLayout moved = DashboardLayoutOps::move(*m_layout, section, index);
    // Dropping a section where it already was sends nothing to the core.
    if (moved.order == m_layout->order)
        co_return;
    co_await setLayout(std::move(moved));
}

QCoro::Task<> SettingsStore::moveSections(QList<qsizetype> offsets, qsizetype target)
{
    if (!m_layout || offsets.isEmpty())
        co_return;
    // One section moves at a time: the first of the set.
    const qsizetype from = *std::min_element(offsets.begin(), offsets.end());
    // An offset that does not fit the current layout is ignored; at() below requires a valid
    // index.
    if (from < 0 || from >= m_layout->order.size())
        co_return;
    // Taking the section out shifts everything behind it up by one. Moving position 1 to target 4
    // therefore gives index 3, while moving position 3 to target 1 keeps index 1. For position 1,
    // targets 1 and 2 both give 1, its own place.
    co_await moveSection(m_layout->order.at(from), from < target ? target - 1 : target);
}

QCoro::Task<> SettingsStore::resetLayout() { return setLayout(DashboardLayoutOps::standard()); }

// Profile editor

bool SettingsStore::profileCorrupt() const
{
    return m_snapshot && m_snapshot->sharedStoreState == SharedStoreState::profileCorrupt;
}

// Centimetres until the units are loaded; parseProfile() passes this unit on to the core.
HeightUnit SettingsStore::heightUnit() const { return m_units ? m_units->units.height : HeightUnit::cm; }

std::optional<ProfileField<double>> SettingsStore::profileValue(ProfileNumberField field) const
{
    return m_profile ? member(*m_profile, field) : std::nullopt;
}

bool SettingsStore::isProfileLocked(ProfileNumberField field) const
{
    const std::optional<ProfileField<double>> value = profileValue(field);
    // A value from any source but manual entry locks the field; a field without a value stays open
    // for input.
    return value && value->source != ProfileSource::manual;
}

bool SettingsStore::isSexLocked() const
{
    return m_profile && m_profile->sex && m_profile->sex->source != ProfileSource::manual;
}

QString SettingsStore::profileLabel(ProfileNumberField field) const
{
    switch (field) {
    case ProfileNumberField::heightCm:
        return text(m_units && m_units->units.height == HeightUnit::ftin ? u"health.profile.heightFtIn"_s
                                                                         : u"health.profile.height"_s);
    case ProfileNumberField::birthYear:
        return text(u"health.profile.birthYear"_s);
    case ProfileNumberField::maxHr:
        return text(u"health.profile.maxHr"_s);
    case ProfileNumberField::restingHr:
        return text(u"health.profile.restingHr"_s);
    case ProfileNumberField::ftpW:
        break;
    }
    return text(u"health.profile.ftp"_s);
}

std::optional<QString> SettingsStore::profilePrompt(ProfileNumberField field) const
{
    // Only the FTP field has a prompt, and only when the profile brings an estimate.
    if (field != ProfileNumberField::ftpW || !m_profile || !m_profile->ftpEstimate)
        return std::nullopt;
    // std::round rounds halves away from zero; an estimate that is no whole 64-bit number gets no prompt.
    const double rounded = std::round(*m_profile->ftpEstimate);
    // 0x1p63 is 2 to the power of 63, one more than the largest qint64. Converting a value that
    // large, an infinity or a NaN would be undefined behaviour, so the test must come before the
    // cast. An estimate of 247.5 passes and is shown as 248.
    if (!std::isfinite(rounded) || std::fabs(rounded) >= 0x1p63)
        return std::nullopt;
    return text(u"health.profile.ftpEstimate"_s, {{u"value"_s, QString::number(qint64(rounded))}});
}

QString SettingsStore::profileInputText(ProfileNumberField field) const
{
    // A value here also proves that m_profile is set, which the dereference below relies on.
    if (!profileValue(field))
        return {};
    const std::optional<ProfileDisplay> shown = display(*m_profile, field);
    return shown ? shown->input : QString();
}

QString SettingsStore::profileSourceLabel(ProfileSource source) const
{
    QString name;
    switch (source) {
    case ProfileSource::manual:
        // Manual entry has a text of its own; the other sources put their name into a common one.
        return text(u"health.profile.manual"_s);
    case ProfileSource::apple_health:
        name = u"Apple Health"_s;
        break;
    case ProfileSource::polar:
        name = u"Polar"_s;
        break;
    case ProfileSource::health_connect:
        name = u"Health Connect"_s;
        break;
    case ProfileSource::withings:
        name = u"Withings"_s;
        break;
    }
    return text(u"health.profile.from"_s, {{u"source"_s, name}});
}

std::optional<QString> SettingsStore::profileSourceText(ProfileNumberField field) const
{
    const std::optional<ProfileField<double>> value = profileValue(field);
    if (!value)
        return std::nullopt;
    const QString label = profileSourceLabel(value->source);
    if (value->source == ProfileSource::manual)
        return label;
    // A value from a source is shown with its unit in front of the label. Without a display text
    // the label stands alone, as it does for a manual value.
    const std::optional<ProfileDisplay> shown = display(*m_profile, field);
    return shown ? shown->withUnit + middleDot + label : label;
}

std::optional<QString> SettingsStore::sexSourceText() const
{
    if (!m_profile || !m_profile->sex)
        return std::nullopt;
    const ProfileField<HealthSex>& sex = *m_profile->sex;
    const QString label = profileSourceLabel(sex.source);
    if (sex.source == ProfileSource::manual)
        return label;
    const QString name =
        text(sex.value == HealthSex::female ? u"health.profile.sexFemale"_s : u"health.profile.sexMale"_s);
    return name + middleDot + label;
}

QList<SettingsChoice> SettingsStore::sexChoices() const
{
    // The last choice, with the empty id, stands for no entry; sexChoice() returns the same id
    // when the profile has no value, so that choice is then selected.
    return {{u"female"_s, text(u"health.profile.sexFemale"_s)},
            {u"male"_s, text(u"health.profile.sexMale"_s)},
            {QString(), text(u"health.profile.sexNone"_s)}};
}

QString SettingsStore::sexChoice() const
{
    return m_profile && m_profile->sex ? rawValue(m_profile->sex->value) : QString();
}

QCoro::Task<> SettingsStore::setSex(QString sex)
{
    ManualProfilePatch change;
    change.sex = std::optional<HealthSex>(fromRaw<HealthSex>(sex));
    return setProfile(std::move(change));
}

QCoro::Task<ProfileCommitOutcome> SettingsStore::commitProfile(ProfileNumberField field, QString input)
{
    // A locked field counts as done without sending anything, because its value belongs to another
    // source.
    if (isProfileLocked(field))
        co_return ProfileCommitOutcome::done();
    // A second commit of the same field during a wait is turned away and its input kept; other
    // fields can be committed meanwhile.
    if (m_committingFields.contains(field))
        co_return ProfileCommitOutcome::kept();

    // Trimmed only for the comparison below; the parser receives the input as typed.
    const QString trimmed = input.trimmed();
    // A copy taken before the waits, so the later comparison is with the value this edit started
    // from, even if the profile is reloaded in between.
    const std::optional<ProfileField<double>> current = profileValue(field);
    // Compared with what the row showed: a field the user did not touch is never sent as a removal.
    if (!current ? trimmed.isEmpty() : trimmed == profileInputText(field))
        co_return ProfileCommitOutcome::done();

    // Each later exit with the store still alive has to erase this mark again; otherwise all
    // further commits of the field would be turned away above.
    m_committingFields.insert(field);
    QPointer self(this);
    // parseProfile() throws when the call fails; attempt() turns that into an outcome, so the mark
    // can be erased and the input kept.
    Attempt<ProfileParseResult> parsed = co_await attempt(parseProfile(field, std::move(input)));
    if (!self)
        co_return ProfileCommitOutcome::kept();
    if (!parsed) {
        setNotice(errorText(parsed.error), true);
        m_committingFields.erase(field);
        co_return ProfileCommitOutcome::kept();
    }
    if (!parsed->ok) {
        // A refusal without an error key gets the invalid-height text, whichever field it
        // concerns.
        const QString message = text(parsed->errorKey.value_or(u"health.profile.invalidHeight"_s),
                                     parsed->errorVars.value_or(Messages::Values()));
        m_committingFields.erase(field);
        co_return ProfileCommitOutcome::invalid(message);
    }
    const std::optional<double> value = parsed->value;
    // With 180 stored, a parsed 180 saves nothing and 181 saves the new value. A parse without a
    // value is a removal if something was stored, and no change otherwise.
    const bool changed = value ? (!current || *value != current->value) : current.has_value();
    if (changed) {
        // saveProfile() has already set the notice when it returns false, so only the input has to
        // be kept here.
        const bool saved = co_await saveProfile(patch(field, value));
        if (!self)
            co_return ProfileCommitOutcome::kept();
        // A save that failed keeps what the user typed, for another try.
        if (!saved) {
            m_committingFields.erase(field);
            co_return ProfileCommitOutcome::kept();
        }
    }
    m_committingFields.erase(field);
    co_return ProfileCommitOutcome::done();
}

QCoro::Task<> SettingsStore::removeProfile(ProfileNumberField field) { return setProfile(patch(field, std::nullopt)); }

// Units

std::optional<QString> SettingsStore::unitValue(UnitDimension dimension) const
{
    return m_units ? std::optional(UnitDimensions::value(m_units->units, dimension)) : std::nullopt;
}

QList<SettingsChoice> SettingsStore::unitChoices(UnitDimension dimension) const
{
    QList<SettingsChoice> choices;
    for (const QString& option : UnitDimensions::options(dimension))
        choices.append({option, UnitDimensions::optionLabel(option)});
    return choices;
}

QString SettingsStore::unitLabel(UnitDimension dimension) const
{
    return text(u"health.units."_s + rawValue(dimension));
}

QCoro::Task<> SettingsStore::setUnit(UnitDimension dimension, QString option)
{
    // Starts from the choices made so far rather than the units in effect, so that picking one
    // dimension does not turn the defaults of the others into choices.
    return setUnits(UnitDimensions::withOption(m_units ? m_units->choices : UnitChoices(), dimension, option));
}

bool SettingsStore::unitsCustom() const { return m_units && UnitDimensions::hasAnyChoice(m_units->choices); }

QString SettingsStore::unitsDefaultText() const
{
    // The Mac text is also the fallback while the units are not loaded.
    return text(m_units && m_units->defaultSource == UnitDefaultSource::language ? u"health.units.fromLanguage"_s
                                                                                 : u"health.units.fromMac"_s);
}

// Appearance and language

QString SettingsStore::appearance() const { return settings() ? settings()->appearance : u"system"_s; }

QString SettingsStore::localePreference() const { return settings() ? settings()->localePreference : u"system"_s; }

QList<SettingsChoice> SettingsStore::appearanceChoices() const
{
    QList<SettingsChoice> choices;
    // The same id is stored as the setting and completes the text key, so a new appearance needs a
    // matching message.
    for (const QString& id : {u"system"_s, u"light"_s, u"dark"_s})
        choices.append({id, text(u"health.settings.appearance."_s + id)});
    return choices;
}

QList<SettingsChoice> SettingsStore::localeChoices() const
{
    // Each language is named in itself and not translated, so users can find theirs whatever
    // language is shown; only the system entry follows the current texts.
    return {{u"system"_s, text(u"health.settings.language.system"_s)},
            {u"de-CH"_s, u"Deutsch"_s},
            {u"en-US"_s, u"English"_s},
            {u"fr-FR"_s, u"Fran\u00E7ais"_s},
            {u"it-IT"_s, u"Italiano"_s},
            {u"es-ES"_s, u"Espa\u00F1ol"_s},
            {u"pt-PT"_s, u"Portugu\u00EAs"_s}};
}

QCoro::Task<> SettingsStore::setAppearance(QString appearance)
{
    // The parameter hides the method of the same name, hence this->. Choosing the current value
    // sends nothing; without a snapshot the current value is system.
    if (appearance == this->appearance())
        co_return;
    co_await run(u"appearance"_s, JSONValue(appearance), std::nullopt, workingBusyKey);
}

} // namespace DodiZavudiKit
