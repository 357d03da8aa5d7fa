#pragma once

#include "DodiZavudiKit/Foundation/SourceID.h"

#include <QList>
#include <QWidget>

namespace DodiZavudiKit {
class SettingsStore;
}

namespace BramwickUI {
class CapsuleButtonStyle;
}

namespace DodiZavudiApp {

// One button per fetch range of the source, side by side; each fetches that range, and all are
// disabled while the source cannot be fetched.
class FetchButtons : public QWidget {
    Q_OBJECT

public:
    FetchButtons(DodiZavudiKit::SettingsStore& store, DodiZavudiKit::SourceID source, QWidget* parent = nullptr);

    const QList<BramwickUI::CapsuleButtonStyle*>& buttons() const { return m_buttons; }

private:
    void refresh();

    DodiZavudiKit::SettingsStore& m_store;
    DodiZavudiKit::SourceID m_source;
    QList<BramwickUI::CapsuleButtonStyle*> m_buttons;
};

} // namespace DodiZavudiApp
