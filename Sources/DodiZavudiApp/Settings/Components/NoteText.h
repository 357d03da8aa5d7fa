#pragma once

#include "DodiZavudiApp/Settings/Components/SettingsLabel.h"

namespace DodiZavudiApp {

// A secondary note in the callout font, wrapping onto as many lines as it needs.
class NoteText : public SettingsLabel {
    Q_OBJECT

public:
    explicit NoteText(const QString& text, QWidget* parent = nullptr);
};

} // namespace DodiZavudiApp
