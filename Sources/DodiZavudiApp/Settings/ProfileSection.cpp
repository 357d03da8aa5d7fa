/*
 * Shows the body profile and the display units as three blocks: a note for a corrupt profile, the
 * profile's rows and the unit pickers. ProfileSection builds all of them once, and follow() then
 * shows or hides them and updates the pickers as the store signals. Each ProfileNumberRow listens
 * to the store by itself and keeps a draft that is committed when editing ends. Parsing and
 * formatting are left to the store, so the rows handle only text and outcomes.
 */
#include "DodiZavudiApp/Settings/ProfileSection.h"

#include "DodiZavudiApp/Settings/Components/ChoicePicker.h"
#include "DodiZavudiApp/Settings/Components/NoteText.h"
#include "DodiZavudiApp/Settings/Components/SectionHeader.h"
#include "DodiZavudiApp/Settings/Components/SettingsFormSection.h"
#include "DodiZavudiApp/Settings/Components/SettingsTextField.h"
#include "DodiZavudiKit/Settings/SettingsStore.h"
#include "DodiZavudiUI/Dashboard/Brand/FamilyColors.h"

#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/Controls/LinkButton.h"
#include "BramwickUI/Resolve.h"
#include "BramwickUI/StartTask.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace DodiZavudiApp {

using DodiZavudiKit::ProfileCommitOutcome;
using DodiZavudiKit::ProfileNumberField;
using DodiZavudiKit::SettingsStore;
using DodiZavudiKit::UnitDimension;

namespace {

constexpr qreal captionSize = BramwickTokens::FamilyTokens::FontSize::caption;

SettingsLabel* caption(const QString& text = {})
{
    return new SettingsLabel(text, captionSize, QFont::Normal, SettingsLabel::secondary());
}

// The link may be null, in which case the text stands alone. The stretch at the end keeps both at
// the leading edge.
QWidget* captionRow(QWidget* text, QWidget* link)
{
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    line->addWidget(text, 0, Qt::AlignVCenter);
    if (link)
        line->addWidget(link, 0, Qt::AlignVCenter);
    line->addStretch(1);
    return row;
}

} // namespace

ProfileNumberRow::ProfileNumberRow(SettingsStore& store, ProfileNumberField field, QWidget* parent)
    : QWidget(parent), m_store(store), m_kind(field),
      m_label(new SettingsLabel(QString(), 13, QFont::Normal, SettingsLabel::primary())),
      m_field(new SettingsTextField), m_source(caption()),
      m_remove(new BramwickUI::LinkButton(store.text(QStringLiteral("health.profile.remove")), {captionSize})),
               m_errorText(new SettingsLabel(QString(), captionSize, QFont::Normal, [](const QWidget* widget) {
                   return BramwickUI::resolved(DodiZavudiUI::FamilyColors::danger(), widget);
               }))
{
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(4);
    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(m_label, 1, Qt::AlignVCenter);
    m_field->setFixedWidth(180);
    m_field->setAlignment(Qt::AlignRight);
    top->addWidget(m_field, 0, Qt::AlignVCenter);
    stack->addLayout(top);
    m_sourceRow = captionRow(m_source, m_remove);
    stack->addWidget(m_sourceRow);
    stack->addWidget(m_errorText);
    followsWidth(this);

    // Return and leaving the field both end the edit; typing alone saves nothing.
    connect(m_field, &QLineEdit::editingFinished, this, &ProfileNumberRow::commit);
    connect(m_remove, &BramwickUI::ClickableControl::clicked, this,
            [this] { BramwickUI::startTask(m_store.removeProfile(m_kind)); });
    for (auto changed : {&SettingsStore::profileChanged, &SettingsStore::unitsChanged, &SettingsStore::snapshotChanged})
        connect(&store, changed, this, &ProfileNumberRow::refresh);
    // The field and m_shownInput start with the same text, so the first refresh() finds no
    // difference and only fills in the label, source and state.
    m_shownInput = store.profileInputText(field);
    m_field->setText(m_shownInput);
    refresh();
}

QString ProfileNumberRow::draft() const { return m_field->text(); }

// isHidden() tells whether the row itself was hidden, so the result is right even while the page
// or its window is not on screen.
QString ProfileNumberRow::sourceText() const { return m_sourceRow->isHidden() ? QString() : m_source->text(); }

// Brings the row in line with the store. It runs at each of the three store signals and after a
// commit, so it must not disturb an edit that is still going on.
void ProfileNumberRow::refresh()
{
    // The comparison is with the last stored text shown, not with the field. Say 70 is stored and
    // the user has typed 72: a signal after which the store still gives 70 leaves the 72 alone,
    // while one after which it gives 154 replaces it.
    const QString input = m_store.profileInputText(m_kind);
    // A new stored value replaces the draft and its error.
    if (input != m_shownInput) {
        m_shownInput = input;
        m_field->setText(input);
        m_error.reset();
    }
    const bool locked = m_store.isProfileLocked(m_kind);
    m_label->setText(m_store.profileLabel(m_kind));
    m_field->setAccessibleName(m_label->text());
    m_field->setPlaceholderText(m_store.profilePrompt(m_kind).value_or(QString()));
    m_field->setEnabled(!locked);
    const std::optional<QString> source = m_store.profileSourceText(m_kind);
    m_source->setText(source.value_or(QString()));
    m_sourceRow->setVisible(source.has_value());
    // The link sits inside m_sourceRow, so it appears only when the value has a source text and is
    // not locked.
    m_remove->setVisible(!locked);
    m_errorText->setText(m_error.value_or(QString()));
    m_errorText->setVisible(m_error.has_value());
}

// Ends an edit by handing the typed text to the store. A locked value is left alone, which also
// covers a lock that arrived while the user was typing.
void ProfileNumberRow::commit()
{
    if (m_store.isProfileLocked(m_kind))
        return;
    BramwickUI::startTask(this, m_store.commitProfile(m_kind, m_field->text()),
                          [](ProfileNumberRow& row, ProfileCommitOutcome outcome) {
                              switch (outcome.kind) {
                              case ProfileCommitOutcome::Kind::done:
                                  // The field is set here because refresh() writes it only when
                                  // the stored text changes. If 70 is stored, the user types 70.0
                                  // and the store still gives 70, refresh() sees no change and
                                  // would leave 70.0 standing.
                                  row.m_error.reset();
                                  row.m_shownInput = row.m_store.profileInputText(row.m_kind);
                                  row.m_field->setText(row.m_shownInput);
                                  break;
                              case ProfileCommitOutcome::Kind::invalid:
                                  // The draft and m_shownInput stay as they are, so the user sees
                                  // the message below the text that caused it and can correct it.
                                  row.m_error = outcome.message;
                                  break;
                              case ProfileCommitOutcome::Kind::kept:
                                  // Neither the draft nor an earlier error is touched.
                                  break;
                              }
                              row.refresh();
                          });
}

ProfileSection::ProfileSection(SettingsStore& store, QWidget* parent) : SettingsPage(store, parent)
{
    auto* corrupt = new SettingsFormSection;
    corrupt->addRow(new SettingsLabel(store.text(QStringLiteral("health.profile.corrupt")), 13, QFont::Normal,
                                                 SettingsLabel::primary()));
    m_corruptBlock = corrupt;
    addSection(m_corruptBlock);
    m_profileBlock = profileSection();
    addSection(m_profileBlock);
    m_unitsBlock = unitsSection();
    addSection(m_unitsBlock);
    for (auto changed : {&SettingsStore::profileChanged, &SettingsStore::unitsChanged, &SettingsStore::snapshotChanged})
        connect(&store, changed, this, &ProfileSection::follow);
    // This has to come after the blocks are built: refreshPickers() uses m_sex, m_sexSource,
    // m_unitsDefault and m_unitsReset without a null check, and they are created in sexRow() and
    // unitsSection().
    follow();
}

// Runs at each show of the page, not just the first, so the store hears of every opening.
void ProfileSection::showEvent(QShowEvent* event)
{
    SettingsPage::showEvent(event);
    BramwickUI::startTask(store().profileSectionOpened());
}

// The list is empty while follow() has the profile block hidden, though the rows still exist and
// keep their drafts.
QList<ProfileNumberRow*> ProfileSection::rows() const
{
    return m_profileBlock->isHidden() ? QList<ProfileNumberRow*>() : m_rows;
}

// Returns null when no picker was made for the dimension.
ChoicePicker* ProfileSection::unitPicker(UnitDimension dimension) const
{
    for (const auto& [shown, picker] : m_units)
        if (shown == dimension)
            return picker;
    return nullptr;
}

// The blocks are made once and shown as the store has them, so the rows keep their drafts and focus.
void ProfileSection::follow()
{
    const SettingsStore& s = store();
    m_corruptBlock->setVisible(s.profileCorrupt());
    // A corrupt profile shows the note in place of the rows, and a profile that is neither corrupt
    // nor present shows neither block. The units depend only on their own value.
    m_profileBlock->setVisible(!s.profileCorrupt() && s.profile());
    m_unitsBlock->setVisible(s.units().has_value());
    refreshPickers();
}

// Appends to m_rows as it builds, so a second call would list the rows twice; the constructor
// calls it once.
QWidget* ProfileSection::profileSection()
{
    SettingsStore& s = store();
    auto* section = new SettingsFormSection;
    section->addRow(new NoteText(s.text(QStringLiteral("health.profile.intro"))));
    for (const ProfileNumberField field : DodiZavudiKit::allCases<ProfileNumberField>()) {
        auto* row = new ProfileNumberRow(s, field);
        m_rows.append(row);
        section->addRow(row);
    }
    section->addRow(sexRow());
    section->setFooter(new NoteText(s.text(QStringLiteral("health.profile.why"))));
    return section;
}

QWidget* ProfileSection::sexRow()
{
    SettingsStore& s = store();
    auto* row = new QWidget;
    auto* stack = new QVBoxLayout(row);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(4);
    m_sex = new ChoicePicker(s.sexChoices());
    connect(m_sex, &ChoicePicker::chosen, this,
            [this](const QString& id) { BramwickUI::startTask(store().setSex(id)); });
    stack->addWidget(new SettingsLabelledRow(s.text(QStringLiteral("health.profile.sex")), m_sex));
    m_sexSource = caption();
    stack->addWidget(m_sexSource);
    return row;
}

QWidget* ProfileSection::unitsSection()
{
    SettingsStore& s = store();
    auto* section = new SettingsFormSection(
        new SectionHeader(s.text(QStringLiteral("health.units.title")), s.text(QStringLiteral("health.units.intro"))));
    for (const UnitDimension dimension : DodiZavudiKit::allCases<UnitDimension>()) {
        auto* picker = new ChoicePicker(s.unitChoices(dimension));
        // The dimension is captured by value because the loop variable is gone by the time a
        // choice is made.
        connect(picker, &ChoicePicker::chosen, this,
                [this, dimension](const QString& id) { BramwickUI::startTask(store().setUnit(dimension, id)); });
        section->addRow(s.unitLabel(dimension), picker);
        m_units.append({dimension, picker});
    }
    m_unitsDefault = new NoteText(QString());
    m_unitsReset = new BramwickUI::LinkButton(s.text(QStringLiteral("health.units.reset")), {12});
    connect(m_unitsReset, &BramwickUI::ClickableControl::clicked, this,
            [this] { BramwickUI::startTask(store().resetUnits()); });
    section->addRow(captionRow(m_unitsDefault, m_unitsReset));
    return section;
}

// Works on hidden blocks too, so the pickers are already up to date when follow() shows them. A
// dimension without a value passes an empty id to its picker, and the reset link appears only
// while the units are customised.
void ProfileSection::refreshPickers()
{
    const SettingsStore& s = store();
    m_sex->setSelectedId(s.sexChoice());
    m_sex->setEnabled(!s.isSexLocked());
    m_sexSource->setText(s.sexSourceText().value_or(QString()));
    m_sexSource->setVisible(s.sexSourceText().has_value());
    for (const auto& [dimension, picker] : m_units)
        picker->setSelectedId(s.unitValue(dimension).value_or(QString()));
    m_unitsDefault->setText(s.unitsDefaultText());
    m_unitsReset->setVisible(s.unitsCustom());
}

} // namespace DodiZavudiApp
