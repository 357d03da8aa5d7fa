#pragma once

#include "BramwickLink/Sibling/LinkSiblingClient.h"
#include "BramwickUI/Family/FamilyOrbitSource.h"

#include <QHash>

#include <functional>
#include <memory>
#include <optional>

namespace Platform {
class Workspace;
}

namespace DodiZavudiApp {

// How the orbit asks the other family apps how they are: the link's sibling client, or a fake.
class SiblingStatusClient {
public:
    virtual ~SiblingStatusClient() = default;
    virtual QCoro::Task<QHash<QString, BramwickLink::LinkSiblingState>> statusOfAll(QString locale) const = 0;

    // Over the sockets of the user's home and temporary folder, with the build's trust policy.
    static std::shared_ptr<const SiblingStatusClient> live();
};

// The orbit's source in this app: while an orbit shows it asks the assistant and the siblings over
// the link how they are, turns their answers into the orbit's model, and opens the app the user picks.
class HealthOrbitController : public BramwickUI::FamilyOrbitSource {
    Q_OBJECT

public:
    using States = QHash<QString, BramwickLink::LinkSiblingState>;
    using OwnLine = std::function<std::optional<QString>()>;

    HealthOrbitController(BramwickUI::FamilyOrbitStrings strings, QString locale, Platform::Workspace& workspace,
                          std::function<void()> activateSelf,
                          std::shared_ptr<const SiblingStatusClient> client = SiblingStatusClient::live(),
                          QObject* parent = nullptr);

    // This app's identifier on the link: its directory entry's, else the build's.
    static QString ownBundleID();
    // The display names of the apps that may become planets.
    static const QHash<BramwickTokens::FamilyApp, QString>& names();
    static BramwickUI::FamilyOrbitModel make(const States& states, const std::optional<QString>& ownLine);
    // Launches or activates an installed app; nothing for one that is not installed.
    static void openApp(Platform::Workspace& workspace, const QString& bundleID);

    void update(const BramwickUI::FamilyOrbitStrings& strings, const QString& locale);
    void setOwnLine(OwnLine line) { m_ownLine = std::move(line); }
    bool isOpen() const { return m_isOpen; }
    const QString& locale() const { return m_locale; }

    BramwickUI::FamilyOrbitModel model() const override { return m_model; }
    BramwickUI::FamilyOrbitStrings strings() const override { return m_strings; }
    void open() override { m_isOpen = true; }
    void close() override { m_isOpen = false; }
    QCoro::Task<> refresh() override;
    void select(BramwickTokens::FamilyApp app) override;
    void selectLumo() override;

private:
    void setModel(BramwickUI::FamilyOrbitModel model);

    BramwickUI::FamilyOrbitModel m_model;
    BramwickUI::FamilyOrbitStrings m_strings;
    OwnLine m_ownLine = [] { return std::optional<QString>(); };
    std::shared_ptr<const SiblingStatusClient> m_client;
    Platform::Workspace& m_workspace;
    std::function<void()> m_activateSelf;
    bool m_isOpen = false;
    QString m_locale;
};

} // namespace DodiZavudiApp
