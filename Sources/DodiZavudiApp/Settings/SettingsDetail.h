#pragma once

#include "DodiZavudiApp/Settings/SettingsPageFactory.h"

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace DodiZavudiApp {

// The page of the selected section. Each selection makes a fresh page, so what a page keeps for
// itself (typed values, open disclosures) starts over, and the three own-client pages never share
// their fields.
class SettingsDetail : public QWidget {
    Q_OBJECT

public:
    SettingsDetail(SettingsPageContext context, SettingsPageMakers makers = allSettingsPages(),
                   QWidget* parent = nullptr);

    DodiZavudiUI::SettingsSection section() const { return m_section; }

Q_SIGNALS:
    void pageChanged();

private:
    void follow();
    void rebuild();

    SettingsPageContext m_context;
    SettingsPageMakers m_makers;
    DodiZavudiUI::SettingsSection m_section;
    QVBoxLayout* m_stack;
    QPointer<QWidget> m_page;
};

} // namespace DodiZavudiApp
