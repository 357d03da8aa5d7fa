/*
 * Builds the menus for an application's tray icon and menu bar, and runs the quit question and the
 * feedback mail. Entries come from familyMenuItem(), which ties a callback to an action; the
 * update entry also reads its state again before its menu opens. Menus are made without a parent,
 * so the caller owns them, while the entries belong to their menu. feedbackMail() composes a
 * mailto link, and openFeedbackMail() checks one before the desktop gets it.
 * FamilyStatusItemClicks sorts tray clicks into a plain action or a menu.
 */
#include "BramwickUI/Family/FamilyMenus.h"

#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUICore/Family/MenuText.h"
#include "Platform/BundleInfo.h"
#include "Platform/Workspace.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSysInfo>
#include <QSystemTrayIcon>

#include <coroutine>

namespace BramwickUI {

using BramwickUICore::MenuText::encode;
using BramwickUICore::MenuText::fill;

FamilyMenuStrings FamilyMenuStrings::german()
{
    // The values are matched by position alone, so a new text must go in at its member's place.
    // Each %@ is a gap for fill(); the last text has two, in the order feedbackMail() fills a
    // subject: the name Notes and version 2.1 give "Notes 2.1: Rückmeldung".
    static const FamilyMenuStrings strings{
        QStringLiteral("%@ öffnen"),
            QStringLiteral("Einstellungen …"),
                QStringLiteral("Nach Updates suchen …"),
                    QStringLiteral("Update verfügbar …"),
                        QStringLiteral("%@ beenden"),
                            QStringLiteral("Über %@"),
                                QStringLiteral("%@ ausblenden"),
                                    QStringLiteral("Andere ausblenden"),
                                        QStringLiteral("Alle einblenden"),
                                            QStringLiteral("Hilfe"),
                                                QStringLiteral("%@-Hilfe"),
                                                    QStringLiteral("Rückmeldung senden …"),
                                                        QStringLiteral("%@ wirklich beenden?"),
                                                            QStringLiteral("Abbrechen"),
                                                                           QStringLiteral("%@ %@: Rückmeldung"),
                                                            };
    return strings;
}

QAction* familyMenuItem(const QString& title, const QKeySequence& key, std::function<void()> action, QObject* parent)
{
    auto* item = new QAction(title, parent);
    item->setShortcut(key);
    // The item is also the connection's context, so the callback goes away with it.
    QObject::connect(item, &QAction::triggered, item, [action = std::move(action)] {
        if (action)
            action();
    });
    return item;
}

namespace {
QAction* separator(QObject* parent)
{
    auto* line = new QAction(parent);
    line->setSeparator(true);
    return line;
}

const QIcon& updateBadge()
{
    static const QIcon badge = [] {
        QIcon icon;
        for (const BramwickTokens::ColorScheme scheme :
             {BramwickTokens::ColorScheme::light, BramwickTokens::ColorScheme::dark}) {
            QPixmap dot(16, 16);
            // 16 device pixels at ratio 2 make 8 by 8 units, so the circle of 7 sits centred with
            // half a unit free on each side.
            dot.setDevicePixelRatio(2);
            dot.fill(Qt::transparent);
            QPainter painter(&dot);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(BramwickTokens::FamilyTokens::danger.color(scheme));
            painter.drawEllipse(QRectF(0.5, 0.5, 7, 7));
            icon.addPixmap(dot, scheme == BramwickTokens::ColorScheme::dark ? QIcon::Selected : QIcon::Normal);
        }
        return icon;
    }();
    return badge;
}

QAction* quitItem(const QString& appName, const FamilyMenuStrings& strings, QObject* parent)
{
    return familyMenuItem(
        fill(strings.quit, {appName}), QKeySequence(Qt::CTRL | Qt::Key_Q), [] { QCoreApplication::quit(); }, parent);
}
} // namespace

namespace FamilyStatusMenu {

void apply(bool updateAvailable, QAction* item, const FamilyMenuStrings& strings)
{
    // Font, text and icon are set both ways, so an entry that announced an update turns plain
    // again once there is none.
    QFont font = item->font();
    font.setBold(updateAvailable);
    item->setFont(font);
    item->setText(updateAvailable ? strings.updateAvailable : strings.checkUpdates);
    item->setIcon(updateAvailable ? updateBadge() : QIcon());
}

QAction* updateItem(FamilyUpdateState update, const FamilyMenuStrings& strings, std::function<void()> checkUpdates,
                    QObject* parent)
{
    // Null tells the caller to leave the entry out. A menu built while updates are not configured
    // does not gain the entry later, whereas an entry that exists is hidden when the state turns
    // unconfigured.
    if (!update || !update().isConfigured)
        return nullptr;
    QAction* item = familyMenuItem(strings.checkUpdates, QKeySequence(), std::move(checkUpdates), parent);
    item->setObjectName(updateItemID);
    auto validate = [item, update, strings] {
        const FamilyUpdateMenuState state = update();
        apply(state.updateAvailable, item, strings);
        item->setVisible(state.isConfigured);
        item->setEnabled(state.canCheck);
    };
    validate();
    // The menu validates its entries each time it opens.
    if (auto* menu = qobject_cast<QMenu*>(parent))
        QObject::connect(menu, &QMenu::aboutToShow, item, validate);
    return item;
}

QList<QAction*> tail(const QString& appName, FamilyUpdateState update, const FamilyMenuStrings& strings,
                     std::function<void()> settings, std::function<void()> checkUpdates, QObject* parent)
{
    // The entries belong to parent but are not in a menu yet; the caller adds them. There are five
    // with the update entry and four without it.
    QList<QAction*> items = {separator(parent), familyMenuItem(strings.settings, QKeySequence(Qt::CTRL | Qt::Key_Comma),
                                                               std::move(settings), parent)};
    if (QAction* entry = updateItem(std::move(update), strings, std::move(checkUpdates), parent))
        items.append(entry);
    items.append(separator(parent));
    items.append(quitItem(appName, strings, parent));
    return items;
}

QMenu* standard(const QString& appName, FamilyUpdateState update, const FamilyMenuStrings& strings,
                const QList<QAction*>& head, std::function<void()> open, std::function<void()> settings,
                std::function<void()> checkUpdates)
{
    auto* menu = new QMenu;
    if (!head.isEmpty()) {
        for (QAction* item : head) {
            // addAction() does not take ownership, so the entries are handed over here and deleted
            // with the menu. A head list therefore serves one menu; the next needs new entries.
            item->setParent(menu);
            menu->addAction(item);
        }
        menu->addSeparator();
    }
    menu->addAction(familyMenuItem(fill(strings.open, {appName}), QKeySequence(), std::move(open), menu));
    menu->addActions(tail(appName, std::move(update), strings, std::move(settings), std::move(checkUpdates), menu));
    return menu;
}

} // namespace FamilyStatusMenu

namespace FamilyAppMenu {

QString feedbackAddress()
{
    // Without a value in the bundle this is empty, and then feedbackMail() and openFeedbackMail()
    // both decline.
    return Platform::BundleInfo::main().string(QStringLiteral("BramwickFeedbackAddress")).value_or(QString());
}

QMenu* appMenu(const QString& appName, FamilyUpdateState update, const FamilyMenuStrings& strings,
               std::function<void()> about, std::function<void()> settings, std::function<void()> checkUpdates)
{
    auto* menu = new QMenu(appName);
    menu->addAction(familyMenuItem(fill(strings.about, {appName}), QKeySequence(), std::move(about), menu));
    if (QAction* entry = FamilyStatusMenu::updateItem(std::move(update), strings, std::move(checkUpdates), menu))
        menu->addAction(entry);
    menu->addSeparator();
    menu->addAction(
        familyMenuItem(strings.settings, QKeySequence(Qt::CTRL | Qt::Key_Comma), std::move(settings), menu));
    menu->addSeparator();
    // The desktop has no application hiding: the entries stay, disabled.
    const QList<std::pair<QString, QKeySequence>> hiding = {
        {fill(strings.hide, {appName}), QKeySequence(Qt::CTRL | Qt::Key_H)},
        {strings.hideOthers, QKeySequence(Qt::ALT | Qt::CTRL | Qt::Key_H)},
        {strings.showAll, QKeySequence()},
    };
    for (const auto& [title, key] : hiding) {
        QAction* item = menu->addAction(title);
        item->setShortcut(key);
        // A disabled action does not answer its shortcut either, so Ctrl+H triggers nothing here.
        item->setEnabled(false);
    }
    menu->addSeparator();
    menu->addAction(quitItem(appName, strings, menu));
    return menu;
}

QMenu* helpMenu(const QString& appName, const FamilyMenuStrings& strings, std::optional<QUrl> guides,
                std::function<void()> feedback)
{
    // With nothing to offer no menu is built, so the caller must be ready for null.
    if (!guides && !feedback)
        return nullptr;
    auto* menu = new QMenu(strings.helpMenu);
    if (guides) {
        const QUrl address = *guides;
        menu->addAction(familyMenuItem(
            fill(strings.help, {appName}), QKeySequence(Qt::CTRL | Qt::Key_Question),
            [address] {
                // Another scheme, such as file, is ignored: the click then has no effect.
                if (address.scheme() == QLatin1String("https") || address.scheme() == QLatin1String("http"))
                    Platform::Workspace::system().open(address);
            },
            menu));
    }
    if (feedback)
        menu->addAction(familyMenuItem(strings.feedback, QKeySequence(), std::move(feedback), menu));
    return menu;
}

void refreshUpdateItem(QMenu* menu, const FamilyUpdateMenuState& update, const FamilyMenuStrings& strings)
{
    for (QAction* item : menu->actions()) {
        // Found by object name, since the title changes with the state. Without such an entry
        // nothing happens, and visibility is left to the check on opening.
        if (item->objectName() != FamilyStatusMenu::updateItemID)
            continue;
        FamilyStatusMenu::apply(update.updateAvailable, item, strings);
        item->setEnabled(update.canCheck);
        menu->update();
        return;
    }
}

QString feedbackBody(const QString& appName, const QString& version, const QString& system, const QString& architecture,
                     const QLocale& locale)
{
    // The two empty strings put two line breaks before the dashes, which leaves the writer room
    // above the details.
    return QStringList{
        QString(),
        QString(),
        QStringLiteral("---"),
            QStringLiteral("Version: ") + appName + u' ' + version,
                           QStringLiteral("System: ") + system,
                                          QStringLiteral("Arch: ") + architecture,
                                                         QStringLiteral("Locale: ") + locale.name()}.join(u'\n');
}

QUrl feedbackMail(const QString& appName, const QString& version, const QString& subject, const QLocale& locale)
{
    const QString address = feedbackAddress();
    if (address.isEmpty())
        return {};
    const QString body =
        feedbackBody(appName, version, QSysInfo::prettyProductName(), QSysInfo::currentCpuArchitecture(), locale);
    // Filled first and encoded after, so that an & or a line break in a name or in the body cannot
    // end its field in the query.
    const QUrl mail(QStringLiteral("mailto:") + address +
                                   QStringLiteral("?subject=") + encode(fill(subject, {appName, version})) +
                                                  QStringLiteral("&body=") + encode(body), QUrl::StrictMode);
    // If strict parsing refuses the whole link, the mail keeps its address and loses subject and
    // body.
    return mail.isValid() ? mail : QUrl(QStringLiteral("mailto:") + address);
}

bool openFeedbackMail(const QUrl& mail)
{
    const QString address = feedbackAddress();
    // Only a mailto link to the configured address goes on; the empty URL that feedbackMail() may
    // return is turned down here too.
    if (address.isEmpty() || mail.scheme() != QLatin1String("mailto") || mail.path() != address)
        return false;
    return Platform::Workspace::system().open(mail);
}

namespace {
// Resumes with whether the dialog ended on `button`, from the dialog's own finished signal.
struct Answer {
    QMessageBox* box;
    QAbstractButton* button;
    bool chosen = false;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle)
    {
        // The signal comes from the event loop after open() has returned, so connecting only now
        // misses nothing. It must fire just once, as the handle may not be resumed again after the
        // coroutine has gone on.
        QObject::connect(
            box, &QDialog::finished, box,
            [this, handle] {
                // Stored before resuming, because resume() may run the coroutine to its end and
                // destroy this object with it. Any ending other than the given button leaves
                // false.
                chosen = box->clickedButton() == button;
                handle.resume();
            },
            Qt::SingleShotConnection);
    }
    bool await_resume() const noexcept { return chosen; }
};
} // namespace

QCoro::Task<bool> confirmQuit(const QString& appName, const QString& message, const FamilyMenuStrings& strings,
                              QWidget* parent)
{
    // appName, message and strings are references and are read only before the co_await, since the
    // caller's objects may be gone when the answer comes.
    auto* box = new QMessageBox(parent);
    // The box deletes itself on closing, so it must not be used once the co_await below has
    // returned.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setTextFormat(Qt::PlainText);
    box->setText(fill(strings.quitConfirm, {appName}));
    box->setInformativeText(message);
    QPushButton* quit = box->addButton(fill(strings.quit, {appName}), QMessageBox::AcceptRole);
    box->addButton(strings.cancel, QMessageBox::RejectRole);
    box->setDefaultButton(quit);
    for (QAbstractButton* button : box->buttons())
        button->setFocusPolicy(Qt::TabFocus);
    box->open();
    if (QWidget* window = box->window())
        window->activateWindow();
    const bool quitting = co_await Answer{box, quit};
    co_return quitting;
}

} // namespace FamilyAppMenu

FamilyStatusItemClicks::FamilyStatusItemClicks(QSystemTrayIcon* item, std::function<void()> left,
                                               std::function<QMenu*()> rightMenu, QObject* parent)
    : QObject(parent), m_item(item), m_left(std::move(left)), m_rightMenu(std::move(rightMenu))
{
    item->setParent(this);
    // Without a menu of its own the icon just reports the click, and clicked() decides what to
    // show. Only the Context reason counts as secondary: middle and double clicks run the left
    // action too.
    item->setContextMenu(nullptr);
    connect(item, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) { clicked(reason == QSystemTrayIcon::Context); });
}

bool FamilyStatusItemClicks::isSecondary(int eventType, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // The event type is tested first, so a move with the right button held gives false. A press or
    // release of the left button with Ctrl counts like the right button.
    if (eventType != QEvent::MouseButtonPress && eventType != QEvent::MouseButtonRelease)
        return false;
    return button == Qt::RightButton || (button == Qt::LeftButton && (modifiers & Qt::ControlModifier));
}

void FamilyStatusItemClicks::clicked(bool secondary)
{
    if (!secondary) {
        if (m_left)
            m_left();
        return;
    }
    // This must be a new menu for each click, because the one returned is deleted after it hides.
    QMenu* menu = m_rightMenu ? m_rightMenu() : nullptr;
    if (!menu)
        return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // deleteLater() waits for the event loop: QMenu hides before it triggers the chosen entry, so
    // deleting at once would lose the action.
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    menu->popup(QCursor::pos());
}

} // namespace BramwickUI
