#pragma once

#include "DodiZavudiApp/Settings/Components/SettingsFormSection.h"

class QProgressBar;

namespace BramwickUI {
class CapsuleButtonStyle;
}

namespace DodiZavudiKit {
class SettingsStore;
}

namespace DodiZavudiApp {

// The Apple Health page's import block: data repair, the running import with its bar and cancel, a
// cancelled import, the diagnostic after a failed one. Absent while none of them applies.
class ImportStateSection : public SettingsFormSection {
    Q_OBJECT

public:
    // Made inside its page, as it hides and shows itself from the start.
    ImportStateSection(DodiZavudiKit::SettingsStore& store, QWidget* parent);

private:
    void refresh();

    DodiZavudiKit::SettingsStore& m_store;
    QWidget* m_dataFix;
    QWidget* m_running;
    QWidget* m_largeFile;
    QWidget* m_cancelRow;
    QWidget* m_cancelled;
    QWidget* m_diagnostic;
    QProgressBar* m_bar;
    BramwickUI::CapsuleButtonStyle* m_copyDiagnostic;
};

} // namespace DodiZavudiApp
