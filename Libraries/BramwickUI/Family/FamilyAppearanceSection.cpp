/*
 * Builds the appearance settings that the family's apps share: a toggle and two pickers, each
 * reading and writing the one suite store. A user's choice goes straight into the suite, and the
 * suite's valueChanged signal leads back into refresh(), which reads the value again instead of
 * trusting the control. System appearance changes reach the section's refresh() too, because they
 * decide whether the note under the toggle shows.
 */
#include "BramwickUI/Family/FamilyAppearanceSection.h"

#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/Family/FamilyControls.h"
#include "BramwickUI/Family/FamilyNote.h"
#include "BramwickUI/Family/FamilyOrbitPreferences.h"
#include "BramwickUI/Family/FamilyPreferences.h"
#include "BramwickUI/Family/FamilyTextLine.h"
#include "Platform/Appearance.h"
#include "Platform/Defaults.h"

#include <QFormLayout>
#include <QVBoxLayout>

namespace BramwickUI {

namespace Tokens = BramwickTokens::FamilyTokens;

FamilyAppearanceStrings FamilyAppearanceStrings::german()
{
    // Aggregate initialisation goes by position, so these texts must keep the order of the
    // struct's fields; two swapped strings would still compile.
    return {QStringLiteral("Darstellung der Familie"),
        QStringLiteral("Lebendiger Hintergrund"),
            QStringLiteral("Ist aus, solange «Transparenz reduzieren» oder «Kontrast erhöhen» eingeschaltet ist."),
                           QStringLiteral("Tagesband"), QStringLiteral("Feine Linie"), QStringLiteral("Aus")};
}

// The selected function turns the stored string, or nullopt when nothing is stored, into the raw
// value to show. Defaults and unknown values are therefore settled by the caller, not here.
FamilySuitePicker::FamilySuitePicker(const QString& title, const QString& key, QList<Option> options,
                                     std::function<QString(const std::optional<QString>&)> selected, QWidget* parent)
    : FamilyPicker(parent), m_key(key), m_options(std::move(options)), m_selected(std::move(selected))
{
    setAccessibleName(title);
    // Items are added in the order of m_options, so a combo box index is also an index into that
    // list; both the write below and refresh() depend on this.
    for (const Option& option : std::as_const(m_options))
        addItem(option.text, option.raw);
    // QComboBox sends activated only for a user's choice, not for setCurrentIndex(), so refresh()
    // can move the selection without writing back to the suite.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index >= 0)
            FamilyPreferences::suite().setString(m_key, m_options.at(index).raw);
    });
    // The signal reports changes of every suite key, hence the filter. Passing this as context
    // ends the connection when the picker is destroyed.
    connect(&FamilyPreferences::suite(), &Platform::Defaults::valueChanged, this, [this](const QString& changed) {
        if (changed == m_key)
            refresh();
    });
    refresh();
}

// Finds the option whose raw value matches and selects it: in the orbit picker "attentionInside"
// gives index 1. When nothing matches, the current selection stays as it was.
void FamilySuitePicker::refresh()
{
    const QString raw = m_selected(FamilyPreferences::suite().string(m_key));
    for (qsizetype i = 0; i < m_options.size(); ++i) {
        if (m_options[i].raw == raw)
            setCurrentIndex(int(i));
    }
}

// The picker is returned without a parent, so the caller must put it into a layout or take
// ownership in another way.
FamilySuitePicker* familyOrbitArrangementPicker(const FamilyOrbitStrings& strings)
{
    return new FamilySuitePicker(
        strings.arrangementTitle, FamilyPreferences::orbitArrangementKey,
        {{QStringLiteral("circle"), strings.arrangementCircle},
          {QStringLiteral("attentionInside"), strings.arrangementAttentionInside}},
         [](const std::optional<QString>& raw) { return rawValue(FamilyOrbitPreferences::arrangement(raw)); });
}

bool FamilyAppearanceSection::showsSystemNote(const FamilyAppearanceStrings& strings, bool reduceTransparency,
                                              bool increasedContrast)
{
    // The optional is tested for presence, not for content: an empty string that is set still lets
    // the note show, while nullopt hides it whatever the system settings are.
    return strings.livingLightSystemOff && (reduceTransparency || increasedContrast);
}

FamilyAppearanceSection::FamilyAppearanceSection(const FamilyAppearanceStrings& strings,
                                                 const FamilyOrbitStrings& orbitStrings, QWidget* parent)
    : QWidget(parent), m_strings(strings),
      m_light(new FamilyToggleStyle(strings.livingLight, FamilyPreferences::livingLight())),
      m_note(new FamilyNote(strings.livingLightSystemOff.value_or(QString()), Tokens::textSecondary))
{
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(10);
    stack->addWidget(
        new FamilyTextLine(strings.sectionTitle, 13, QFont::DemiBold, FamilyTextLine::token(Tokens::text)));
    auto* lightBox = new QVBoxLayout;
    lightBox->setSpacing(4);
    lightBox->addWidget(m_light);
    lightBox->addWidget(m_note);
    // Adding the inner layout to the stack also gives the toggle and the note this section as
    // parent. That has to happen before refresh() runs below, since making a parentless widget
    // visible would open it as its own window.
    stack->addLayout(lightBox);
    auto* pickers = new QFormLayout;
    auto label = [](const QString& text) {
        auto* line = new FamilyTextLine(text, 13, QFont::Normal, FamilyTextLine::token(Tokens::text));
        // A form label keeps its whole width.
        line->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        return line;
    };
    auto* dayBand = new FamilySuitePicker(
        strings.dayBandTitle, FamilyPreferences::dayBandKey,
        {{rawValue(DayBandMode::slim), strings.dayBandSlim}, {rawValue(DayBandMode::off), strings.dayBandOff}},
        [](const std::optional<QString>& raw) { return rawValue(FamilyPreferences::dayBand(raw)); });
    pickers->addRow(label(strings.dayBandTitle), dayBand);
    pickers->addRow(label(orbitStrings.arrangementTitle), familyOrbitArrangementPicker(orbitStrings));
    stack->addLayout(pickers);

    connect(m_light, &FamilyToggleStyle::clicked, this, [](bool on) { FamilyPreferences::setLivingLight(on); });
    connect(&FamilyPreferences::suite(), &Platform::Defaults::valueChanged, this, [this](const QString& key) {
        if (key == FamilyPreferences::livingLightKey)
            refresh();
    });
    // Either setting alone can change the answer of showsSystemNote(), so both signals are needed
    // to keep the note current.
    auto& appearance = Platform::Appearance::shared();
    connect(&appearance, &Platform::Appearance::reduceTransparencyChanged, this, &FamilyAppearanceSection::refresh);
    connect(&appearance, &Platform::Appearance::highContrastChanged, this, &FamilyAppearanceSection::refresh);
    refresh();
}

// Serves the suite signal, both appearance signals and the constructor, so it takes no arguments
// and reads each source afresh.
void FamilyAppearanceSection::refresh()
{
    m_light->setOn(FamilyPreferences::livingLight());
    const auto& appearance = Platform::Appearance::shared();
    // The stored toggle value plays no part here: the note can show even while the toggle is off.
    m_note->setVisible(showsSystemNote(m_strings, appearance.reduceTransparency(), appearance.highContrast()));
}

} // namespace BramwickUI
