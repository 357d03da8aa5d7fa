/*
 * Shows a login switch that does not decide its own state. flip() locks the switch, puts it back
 * to the caller's state and runs m_set; when that ends the lock is lifted, and the new state
 * arrives separately through setLoginState(). The members hold what was last given, and apply()
 * turns them into what the widgets show, so each change ends with it.
 */
#include "BramwickUI/Family/FamilyLoginSection.h"

#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/Family/FamilyControls.h"
#include "BramwickUI/Family/FamilyNote.h"
#include "BramwickUI/StartTask.h"
#include "Platform/Workspace.h"

#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

namespace BramwickUI {

namespace Tokens = BramwickTokens::FamilyTokens;

bool isOn(FamilyLoginState state) { return state != FamilyLoginState::off; }

namespace {

// A flip ends when `set` does, also when it throws: a failure is logged and leaves the switch unlocked.
QCoro::Task<> settle(FamilyLoginSection::Set set, bool on)
{
    try {
        // The parameter copy of set lives in this coroutine, which keeps the callable's captures
        // alive until its task ends.
        co_await set(on);
    } catch (...) {
        Detail::logTaskFailure(std::current_exception());
    }
}

} // namespace

FamilyLoginStrings FamilyLoginStrings::german()
{
    return {QStringLiteral("Mit dem Mac starten"), QStringLiteral("Braucht deine Freigabe in den Systemeinstellungen."),
                                                                  QStringLiteral("Anmeldeobjekte öffnen …")};
}

FamilyLoginSection::FamilyLoginSection(FamilyLoginState state, std::optional<QString> error,
                                       std::optional<QString> unavailable, FamilyLoginStrings strings, Set set,
                                       std::function<void()> refresh, std::function<void()> openLoginItems,
                                       QWidget* parent)
    : QWidget(parent), m_state(state), m_errorText(std::move(error)), m_unavailableText(std::move(unavailable)),
      m_set(std::move(set)), m_refresh(std::move(refresh)),
      m_toggle(new FamilyToggleStyle(strings.toggle, isOn(state))),
      m_unavailable(new FamilyNote(QString(), Tokens::textSecondary)), m_approval(new QWidget),
      m_error(new FamilyNote(QString(), Tokens::danger))
{
    // The child widgets are made without a parent in the initialiser list; adding them to this
    // layout hands them to the section.
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(6);
    stack->addWidget(m_toggle);
    stack->addWidget(m_unavailable);
    auto* row = new QHBoxLayout(m_approval);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(new FamilyNote(strings.needsApproval, Tokens::textSecondary), 1);
    row->addSpacing(8);
    auto* open = new CapsuleButtonStyle(strings.openLoginItems, CapsuleKind::secondary);
    row->addWidget(open, 0, Qt::AlignVCenter);
    stack->addWidget(m_approval);
    stack->addWidget(m_error);
    connect(m_toggle, &FamilyToggleStyle::clicked, this, &FamilyLoginSection::flip);
    connect(open, &ClickableControl::clicked, this, [openLoginItems] {
        if (openLoginItems)
            openLoginItems();
    });
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState applicationState) {
        if (applicationState == Qt::ApplicationActive && m_refresh)
            m_refresh();
    });
    apply();
}

void FamilyLoginSection::openLoginItemsSettings()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (config.isEmpty())
        return;
    const QString autostart = QDir(config).filePath(QStringLiteral("autostart"));
    // Makes the folder if it is missing, as there would be nothing to open otherwise; an existing
    // one is left as it is.
    QDir().mkpath(autostart);
    Platform::Workspace::system().open(QUrl::fromLocalFile(autostart));
}

void FamilyLoginSection::setLoginState(FamilyLoginState state, std::optional<QString> error,
                                       std::optional<QString> unavailable)
{
    // All three values are replaced together: passing no error clears the one shown before. A lock
    // from flip() stays, so the caller may report a new state while its change still runs.
    m_state = state;
    m_errorText = std::move(error);
    m_unavailableText = std::move(unavailable);
    apply();
}

void FamilyLoginSection::flip(bool on)
{
    // Locked before the task starts, so a second click cannot start a second change.
    setBusy(true);
    // The switch keeps showing the caller's state; only the caller's next state moves it.
    m_toggle->setOn(isOn(m_state));
    // With nothing to run, no task would end and lift the lock, so it is lifted here.
    if (!m_set) {
        setBusy(false);
        return;
    }
    startTask(this, settle(m_set, on), [](FamilyLoginSection& section) { section.setBusy(false); });
}

void FamilyLoginSection::setBusy(bool busy)
{
    m_busy = busy;
    apply();
}

void FamilyLoginSection::apply()
{
    m_toggle->setOn(isOn(m_state));
    m_toggle->setEnabled(!m_busy && !m_unavailableText);
    m_unavailable->setText(m_unavailableText.value_or(QString()));
    m_unavailable->setVisible(m_unavailableText.has_value());
    // For needsApproval with an unavailable text, the switch shows on but is disabled, and the
    // approval row gives way to that text. An error can show beside either, which makes two notes
    // at most.
    m_approval->setVisible(!m_unavailableText && m_state == FamilyLoginState::needsApproval);
    m_error->setText(m_errorText.value_or(QString()));
    m_error->setVisible(m_errorText.has_value());
}

} // namespace BramwickUI
