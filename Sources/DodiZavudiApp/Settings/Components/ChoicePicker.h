#pragma once

#include "DodiZavudiKit/Settings/SettingsStoreModels.h"

#include "BramwickUI/Family/FamilyPicker.h"

namespace DodiZavudiApp {

// A pop-up over choices, each showing its label and tagged with its id. Reports only the user's picks.
class ChoicePicker : public BramwickUI::FamilyPicker {
    Q_OBJECT

public:
    explicit ChoicePicker(const QList<DodiZavudiKit::SettingsChoice>& choices, QWidget* parent = nullptr);

    QString selectedId() const;
    // An id that is no choice selects nothing.
    void setSelectedId(const QString& id);
    QStringList labels() const;

Q_SIGNALS:
    void chosen(const QString& id);
};

} // namespace DodiZavudiApp
