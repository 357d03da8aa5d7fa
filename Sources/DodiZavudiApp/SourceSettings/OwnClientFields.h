#pragma once

#include "DodiZavudiKit/Foundation/SourceID.h"

#include <QWidget>

class QLineEdit;

namespace BramwickUI {
class CapsuleButtonStyle;
}

namespace DodiZavudiKit {
class SettingsStore;
}

namespace DodiZavudiApp {

class SecretInput;
class SettingsLabel;

// The client id and secret of an own OAuth client and their Save button. What is typed stays in the
// fields until a save that the store carried out, which empties them whatever the core answered; a
// stored client shows only as its labels and masked prompts. Return in a field does not save.
class OwnClientFields : public QWidget {
    Q_OBJECT

public:
    // Whether the id field's prompt turns into bullets once a client is stored.
    enum class IdPrompt { masksStoredId, alwaysPlaceholder };

    OwnClientFields(DodiZavudiKit::SettingsStore& store, DodiZavudiKit::SourceID source, IdPrompt idPrompt,
                    QWidget* parent = nullptr);

    void save();

private:
    void refresh();

    DodiZavudiKit::SettingsStore& m_store;
    DodiZavudiKit::SourceID m_source;
    IdPrompt m_idPrompt;
    SettingsLabel* m_clientIdLabel;
    QLineEdit* m_clientId;
    SecretInput* m_clientSecret;
    BramwickUI::CapsuleButtonStyle* m_save;
};

} // namespace DodiZavudiApp
