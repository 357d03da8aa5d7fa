#pragma once

#include "DodiZavudiApp/Settings/Components/SettingsPage.h"
#include "DodiZavudiKit/Models/Settings/ProfileModels.h"
#include "DodiZavudiKit/Models/Settings/UnitDimension.h"

namespace BramwickUI {
class LinkButton;
}

namespace DodiZavudiApp {

class ChoicePicker;
class SettingsLabel;
class SettingsTextField;

// One number of the body profile: typed, parsed and saved by the core on Return or when the field
// loses focus; a value that a data source supplies is shown with its source and cannot be typed over.
class ProfileNumberRow : public QWidget {
    Q_OBJECT

public:
    ProfileNumberRow(DodiZavudiKit::SettingsStore& store, DodiZavudiKit::ProfileNumberField field,
                     QWidget* parent = nullptr);

    QString draft() const;
    std::optional<QString> error() const { return m_error; }
    QString sourceText() const;
    void commit();

private:
    void refresh();

    DodiZavudiKit::SettingsStore& m_store;
    DodiZavudiKit::ProfileNumberField m_kind;
    QString m_shownInput;
    std::optional<QString> m_error;
    SettingsLabel* m_label;
    SettingsTextField* m_field;
    QWidget* m_sourceRow;
    SettingsLabel* m_source;
    BramwickUI::LinkButton* m_remove;
    SettingsLabel* m_errorText;
};

// The body profile and the display units; the core parses, saves and formats every value.
class ProfileSection : public SettingsPage {
    Q_OBJECT

public:
    explicit ProfileSection(DodiZavudiKit::SettingsStore& store, QWidget* parent = nullptr);

    // The number rows while the profile shows.
    QList<ProfileNumberRow*> rows() const;
    ChoicePicker* unitPicker(DodiZavudiKit::UnitDimension dimension) const;
    bool showsCorruptNote() const { return !m_corruptBlock->isHidden(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void follow();
    QWidget* profileSection();
    QWidget* sexRow();
    QWidget* unitsSection();
    void refreshPickers();

    QWidget* m_corruptBlock;
    QWidget* m_profileBlock;
    QWidget* m_unitsBlock;
    QList<ProfileNumberRow*> m_rows;
    ChoicePicker* m_sex = nullptr;
    SettingsLabel* m_sexSource = nullptr;
    QList<std::pair<DodiZavudiKit::UnitDimension, ChoicePicker*>> m_units;
    SettingsLabel* m_unitsDefault = nullptr;
    BramwickUI::LinkButton* m_unitsReset = nullptr;
};

} // namespace DodiZavudiApp
