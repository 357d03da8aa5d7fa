#pragma once

#include <QWidget>

namespace DodiZavudiKit {
class SettingsStore;
}

namespace DodiZavudiApp {

class SettingsLabel;

// The Withings page's hosts check: its state, and once the core's guide is loaded the hosts line and
// command to copy. The command is only shown and copied, never run.
class WithingsHostsBlock : public QWidget {
    Q_OBJECT

public:
    explicit WithingsHostsBlock(DodiZavudiKit::SettingsStore& store, QWidget* parent = nullptr);

    // The shown state's text.
    QString stateText() const;

private:
    void showState();
    // The hosts line and its copy buttons; none without the core's guide.
    QWidget* guideRows();

    DodiZavudiKit::SettingsStore& m_store;
    QWidget* m_checking;
    QWidget* m_ok;
    QWidget* m_missing;
};

} // namespace DodiZavudiApp
