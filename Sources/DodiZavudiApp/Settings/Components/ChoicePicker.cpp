/*
 * A combo box that shows labels and works in ids: each id is stored as the item's data and read
 * back for the selection and the signal.
 */
#include "DodiZavudiApp/Settings/Components/ChoicePicker.h"

#include "BramwickUICore/Text/CSSFont.h"

#include <QSignalBlocker>

namespace DodiZavudiApp {

ChoicePicker::ChoicePicker(const QList<DodiZavudiKit::SettingsChoice>& choices, QWidget* parent) : FamilyPicker(parent)
{
    setFont(BramwickUICore::systemFont(13, QFont::Normal));
    for (const DodiZavudiKit::SettingsChoice& choice : choices)
        addItem(choice.label, choice.id);
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Qt emits activated only for user picks, and also when the current item is picked again.
    connect(this, &QComboBox::activated, this, [this](int index) { Q_EMIT chosen(itemData(index).toString()); });
}

QString ChoicePicker::selectedId() const { return currentData().toString(); }

void ChoicePicker::setSelectedId(const QString& id)
{
    const QSignalBlocker quiet(this);
    // For an unknown id findData gives -1, which clears the selection; selectedId then returns an
    // empty string.
    setCurrentIndex(findData(id));
}

QStringList ChoicePicker::labels() const
{
    QStringList shown;
    for (int i = 0; i < count(); ++i)
        shown.append(itemText(i));
    return shown;
}

} // namespace DodiZavudiApp
