/*
 * Keeps the orbit's model in step with what the family apps report. refresh() awaits the status
 * client, make() turns the answers into a model, and setModel() stores it and signals only a real
 * change. refresh() works only between open() and close(), so whoever shows the orbit opens it
 * first. Picks go the other way: select() and selectLumo() launch apps through the workspace, or
 * call the activate callback for this app.
 */
#include "DodiZavudiApp/Window/HealthOrbitController.h"

#include "DodiZavudiApp/Window/SiblingLinkClient.h"

#include "BramwickLinkCore/Family/LinkFamilyDirectory.h"
#include "Platform/BundleInfo.h"
#include "Platform/Workspace.h"

#include <QPointer>

namespace DodiZavudiApp {

using BramwickLink::LinkSiblingState;
using BramwickLinkCore::LinkFamilyDirectory;
using BramwickTokens::FamilyApp;
using BramwickUI::FamilyOrbitMember;
using BramwickUI::FamilyOrbitModel;
using BramwickUI::FamilyOrbitState;

namespace {

class LiveStatusClient final : public SiblingStatusClient {
public:
    // The task comes straight from m_client, so whoever awaits it should hold this object until it
    // ends, as refresh() does.
    QCoro::Task<QHash<QString, LinkSiblingState>> statusOfAll(QString locale) const override
    {
        return m_client.statusOfAll(std::move(locale));
    }

private:
    BramwickLink::LinkSiblingClient m_client = SiblingLinkClient::make();
};

} // namespace

std::shared_ptr<const SiblingStatusClient> SiblingStatusClient::live() { return std::make_shared<LiveStatusClient>(); }

// The workspace is kept by reference and must outlive the controller; the client is shared,
// because a running refresh holds it too.
HealthOrbitController::HealthOrbitController(BramwickUI::FamilyOrbitStrings strings, QString locale,
                                             Platform::Workspace& workspace, std::function<void()> activateSelf,
                                             std::shared_ptr<const SiblingStatusClient> client, QObject* parent)
    : BramwickUI::FamilyOrbitSource(parent), m_strings(std::move(strings)), m_client(std::move(client)),
      m_workspace(workspace), m_activateSelf(std::move(activateSelf)), m_locale(std::move(locale))
{
}

QString HealthOrbitController::ownBundleID()
{
    // Worked out on the first call and kept for the rest of the process.
    static const QString id = [] {
        for (const auto& member : LinkFamilyDirectory::standard().apps()) {
            if (member.key == QLatin1String("dodiZavudi"))
                return member.bundleID;
        }
        return Platform::BundleInfo::main().bundleIdentifier();
    }();
    return id;
}

const QHash<FamilyApp, QString>& HealthOrbitController::names()
{
    // Doubles as a filter: make() skips an app without an entry here, even when the directory
    // lists it.
    static const QHash<FamilyApp, QString> names{
        {FamilyApp::dodiZavudi, QStringLiteral("Lumo Health")}, {FamilyApp::backTrail, QStringLiteral("Backtrail")},
        {FamilyApp::fennow, QStringLiteral("Fennow")},          {FamilyApp::ledra, QStringLiteral("Ledra")},
        {FamilyApp::horalind, QStringLiteral("Horalind")},      {FamilyApp::steerhold, QStringLiteral("Steerhold")},
        {FamilyApp::glimra, QStringLiteral("Glimra")},          {FamilyApp::ranke, QStringLiteral("Ranke")},
        {FamilyApp::fragmo, QStringLiteral("Fragmo")},
    };
    return names;
}

FamilyOrbitModel HealthOrbitController::make(const States& states, const std::optional<QString>& ownLine)
{
    FamilyOrbitModel model;
    model.own = FamilyApp::dodiZavudi;
    bool listsSelf = false;
    // The assistant's state also decides whether this app gets a planet: with no answer or
    // notInstalled, listsSelf stays false. If the assistant is closed, lumoRunning is false but
    // this app is still listed.
    const auto lumo = states.constFind(LinkFamilyDirectory::standard().lumo().key);
    if (lumo != states.constEnd()) {
        switch (lumo->kind) {
        case LinkSiblingState::Kind::running:
        case LinkSiblingState::Kind::unreachable:
            model.lumoRunning = true;
            listsSelf = true;
            break;
        case LinkSiblingState::Kind::closed:
            model.lumoRunning = false;
            listsSelf = true;
            break;
        case LinkSiblingState::Kind::notInstalled:
            break;
        }
    }
    // Members are appended in directory order, whatever the order of the hash.
    for (const auto& member : LinkFamilyDirectory::standard().apps()) {
        const std::optional<FamilyApp> app = BramwickTokens::familyAppFromRaw(member.key);
        if (!app || !names().contains(*app))
            continue;
        const QString name = names().value(*app);
        // This app is never looked up in the states: it is plainly running, and its line comes
        // from ownLine.
        if (*app == FamilyApp::dodiZavudi) {
            if (listsSelf)
                model.members.append(FamilyOrbitMember{*app, name, FamilyOrbitState::running(ownLine)});
            continue;
        }
        // A sibling without an answer is left out rather than shown as closed.
        const auto state = states.constFind(member.key);
        if (state == states.constEnd())
            continue;
        switch (state->kind) {
        case LinkSiblingState::Kind::running:
            // A running app may have sent no status, so the pointer-like value is tested before
            // its fields are read. With attention set, the summary goes into the attention state,
            // otherwise into the running one.
            if (!state->status)
                model.members.append({*app, name, FamilyOrbitState::running()});
            else if (state->status->attention)
                model.members.append({*app, name, FamilyOrbitState::attention(state->status->summary)});
            else
                model.members.append({*app, name, FamilyOrbitState::running(state->status->summary)});
            break;
        case LinkSiblingState::Kind::unreachable:
            // Unreachable counts as running here, as it does for the assistant above, but there is
            // no summary to show.
            model.members.append({*app, name, FamilyOrbitState::running()});
            break;
        case LinkSiblingState::Kind::closed:
            model.members.append({*app, name, FamilyOrbitState::closed()});
            break;
        case LinkSiblingState::Kind::notInstalled:
            break;
        }
    }
    return model;
}

void HealthOrbitController::update(const BramwickUI::FamilyOrbitStrings& strings, const QString& locale)
{
    if (strings != m_strings) {
        m_strings = strings;
        Q_EMIT stringsChanged();
    }
    // A new locale sends no signal and triggers no query; the next refresh() passes it on.
    m_locale = locale;
}

QCoro::Task<> HealthOrbitController::refresh()
{
    if (!m_isOpen)
        co_return;
    // The controller can be destroyed while the coroutine is suspended, and the guard then turns
    // null.
    QPointer<HealthOrbitController> guard(this);
    // The client is held by the task, so it outlives this controller if need be.
    const std::shared_ptr<const SiblingStatusClient> client = m_client;
    const States states = co_await client->statusOfAll(m_locale);
    // The guard is tested first, since m_isOpen may not be read on a destroyed controller. An
    // answer that arrives after close() is dropped.
    if (!guard || !m_isOpen)
        co_return;
    // The own line is fetched after the wait, so it is as recent as the states it is shown with.
    setModel(make(states, m_ownLine()));
}

void HealthOrbitController::setModel(FamilyOrbitModel model)
{
    if (model == m_model)
        return;
    // Stored before the signal, so a slot that calls model() gets the new one.
    m_model = std::move(model);
    Q_EMIT modelChanged();
}

void HealthOrbitController::select(FamilyApp app)
{
    // Needs both a directory entry and an app other than this one; whatever fails either test goes
    // to the callback below, if one is set.
    if (const auto member = SiblingLinkClient::member(app); member && app != FamilyApp::dodiZavudi) {
        openApp(m_workspace, member->bundleID);
        return;
    }
    if (m_activateSelf)
        m_activateSelf();
}

void HealthOrbitController::selectLumo() { openApp(m_workspace, LinkFamilyDirectory::standard().lumo().bundleID); }

void HealthOrbitController::openApp(Platform::Workspace& workspace, const QString& bundleID)
{
    workspace.openApplication(bundleID);
}

} // namespace DodiZavudiApp
