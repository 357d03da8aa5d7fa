#pragma once

#include "DodiZavudiApp/Settings/Components/SettingsBar.h"

namespace DodiZavudiKit {
class SettingsStore;
}

namespace BramwickUI {
class CapsuleButtonStyle;
class IconButton;
class SymbolView;
} // namespace BramwickUI

namespace DodiZavudiApp {

class SettingsLabel;

// What the store is doing or has just done: the busy text with a spinner (and a cancel button while a
// sign-in runs), else the last notice with its close button, else nothing.
class NoticeBar : public SettingsBar {
    Q_OBJECT

public:
    enum class Mode { hidden, busy, notice };

    explicit NoticeBar(DodiZavudiKit::SettingsStore& store, QWidget* parent = nullptr);

    Mode mode() const { return m_mode; }
    QString text() const;
    QString symbol() const;
    bool showsCancel() const;

private:
    void refresh();

    DodiZavudiKit::SettingsStore& m_store;
    Mode m_mode = Mode::hidden;
    QWidget* m_spinner;
    BramwickUI::SymbolView* m_checkSymbol;
    BramwickUI::SymbolView* m_errorSymbol;
    SettingsLabel* m_text;
    BramwickUI::CapsuleButtonStyle* m_cancel;
    BramwickUI::IconButton* m_close;
};

} // namespace DodiZavudiApp
