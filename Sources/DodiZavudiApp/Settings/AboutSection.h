#pragma once

#include "DodiZavudiApp/Settings/SettingsPageFactory.h"

#include "BramwickUI/Family/FamilyAboutPage.h"

#include <QPointer>
#include <QWidget>

class QScrollArea;

namespace DodiZavudiApp {

// Who made the app and which version runs, its updates, the open-source notices, terms and privacy,
// diagnostics and feedback: the family's About page with this app's values, under the two bars.
class AboutSection : public QWidget {
    Q_OBJECT

public:
    // The third-party lines the About page lists.
    static QStringList thirdPartyLines();
    // The open-source notices of the bundle; none when missing or not UTF-8.
    static std::optional<QString> licensesText(const QString& resourcesPath);
    static BramwickUI::FamilyAboutStrings strings(const DodiZavudiKit::SettingsStore& store, bool lumoHandlesUpdates,
                                                  bool waitsForTerms);

    explicit AboutSection(const SettingsPageContext& context, QWidget* parent = nullptr);

    const BramwickUI::FamilyAboutStrings& shownStrings() const { return m_strings; }

private:
    void rebuild();

    SettingsPageContext m_context;
    QScrollArea* m_scroll;
    QPointer<BramwickUI::FamilyAboutPage> m_page;
    BramwickUI::FamilyAboutStrings m_strings;
};

} // namespace DodiZavudiApp
