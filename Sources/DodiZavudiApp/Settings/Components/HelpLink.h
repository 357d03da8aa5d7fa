#pragma once

#include "BramwickUI/Controls/LinkButton.h"

#include <QString>

namespace DodiZavudiKit {
class SettingsStore;
}

namespace DodiZavudiApp {

// One outgoing link of a help section; its identity is its address.
struct HelpLinkItem {
    QString label;
    QString url;

    const QString& id() const { return url; }
    bool operator==(const HelpLinkItem&) const = default;
};

// A link-styled button, its label followed by "↗"; the store checks the address and opens it.
class HelpLink : public BramwickUI::LinkButton {
    Q_OBJECT

public:
    HelpLink(DodiZavudiKit::SettingsStore& store, const QString& label, const QString& url, QWidget* parent = nullptr);

    const QString& url() const { return m_url; }

private:
    QString m_url;
};

} // namespace DodiZavudiApp
