#pragma once

#include "DodiZavudiApp/Settings/Components/HelpLink.h"
#include "DodiZavudiApp/Settings/Components/SettingsFormSection.h"

#include <QList>
#include <QStringList>

namespace DodiZavudiApp {

// The help block of a page under the heading "health.help.title": the intro, the numbered steps
// when there are any, and the links when there are any.
class HelpSection : public SettingsFormSection {
    Q_OBJECT

public:
    HelpSection(DodiZavudiKit::SettingsStore& store, const QString& intro, const QStringList& steps,
                const QList<HelpLinkItem>& links, QWidget* parent = nullptr);
};

} // namespace DodiZavudiApp
