#pragma once

#include "DodiZavudiKit/Foundation/SourceID.h"

#include <QObject>

namespace BramwickUI {
class CapsuleButtonStyle;
}

namespace DodiZavudiKit {
class SettingsStore;
}

namespace DodiZavudiApp {

class SecretInput;

// A source's API key being typed, with its Save button; the page places both. Return in the field
// saves as the button does. The key stays in the masked field until a save that the store carried
// out, which empties it whatever the core answered; a stored key shows only as its label and bullets.
class KeyEntry : public QObject {
    Q_OBJECT

public:
    KeyEntry(DodiZavudiKit::SettingsStore& store, DodiZavudiKit::SourceID source, QWidget* page);

    SecretInput* field() const { return m_field; }
    BramwickUI::CapsuleButtonStyle* saveButton() const { return m_save; }
    void save();

private:
    void refresh();

    DodiZavudiKit::SettingsStore& m_store;
    DodiZavudiKit::SourceID m_source;
    SecretInput* m_field;
    BramwickUI::CapsuleButtonStyle* m_save;
};

} // namespace DodiZavudiApp
