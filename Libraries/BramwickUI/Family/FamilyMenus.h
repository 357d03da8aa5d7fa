#pragma once

#include <QCoro/QCoroTask>
#include <QKeySequence>
#include <QLocale>
#include <QObject>
#include <QUrl>

#include <functional>
#include <optional>

class QAction;
class QMenu;
class QSystemTrayIcon;
class QWidget;

namespace BramwickUI {

struct FamilyMenuStrings {
    QString open;
    QString settings;
    QString checkUpdates;
    QString updateAvailable;
    QString quit;
    QString about;
    QString hide;
    QString hideOthers;
    QString showAll;
    QString helpMenu;
    QString help;
    QString feedback;
    QString quitConfirm;
    QString cancel;
    QString feedbackSubject;

    static FamilyMenuStrings german();
    bool operator==(const FamilyMenuStrings&) const = default;
};

struct FamilyUpdateMenuState {
    bool isConfigured = false;
    bool canCheck = false;
    bool updateAvailable = false;
    bool operator==(const FamilyUpdateMenuState&) const = default;
};

using FamilyUpdateState = std::function<FamilyUpdateMenuState()>;

// A menu entry that runs a closure.
QAction* familyMenuItem(const QString& title, const QKeySequence& key, std::function<void()> action,
                        QObject* parent = nullptr);

namespace FamilyStatusMenu {

inline const QString updateItemID = QStringLiteral("bramwick.checkUpdates");

// The head items, a separator, "open", then the tail.
QMenu* standard(const QString& appName, FamilyUpdateState update, const FamilyMenuStrings& strings,
                const QList<QAction*>& head, std::function<void()> open, std::function<void()> settings,
                std::function<void()> checkUpdates);
// Separator, settings, the update entry when configured, separator, quit.
QList<QAction*> tail(const QString& appName, FamilyUpdateState update, const FamilyMenuStrings& strings,
                     std::function<void()> settings, std::function<void()> checkUpdates, QObject* parent);
// None when no updater is configured. Its menu re-reads the state each time it opens.
QAction* updateItem(FamilyUpdateState update, const FamilyMenuStrings& strings, std::function<void()> checkUpdates,
                    QObject* parent);
void apply(bool updateAvailable, QAction* item, const FamilyMenuStrings& strings);

} // namespace FamilyStatusMenu

namespace FamilyAppMenu {

// The build's "BramwickFeedbackAddress"; empty when the deployment names none.
QString feedbackAddress();

// About, the update entry, settings, the hide entries (disabled: the desktop has no app hiding), quit.
QMenu* appMenu(const QString& appName, FamilyUpdateState update, const FamilyMenuStrings& strings,
               std::function<void()> about, std::function<void()> settings, std::function<void()> checkUpdates);
// None without guides and feedback. Guides open only when they are an http or https address.
QMenu* helpMenu(const QString& appName, const FamilyMenuStrings& strings, std::optional<QUrl> guides,
                std::function<void()> feedback);
void refreshUpdateItem(QMenu* menu, const FamilyUpdateMenuState& update, const FamilyMenuStrings& strings);

// A mail to the feedback address naming the app, the running system, its architecture and the
// locale; an empty address gives an empty URL.
QUrl feedbackMail(const QString& appName, const QString& version, const QString& subject, const QLocale& locale);
QString feedbackBody(const QString& appName, const QString& version, const QString& system, const QString& architecture,
                     const QLocale& locale);
// Opens the mail in the user's mail program; only a mail to the feedback address is opened.
bool openFeedbackMail(const QUrl& mail);

// Asks window-modally and resolves when the user answered; no nested event loop.
QCoro::Task<bool> confirmQuit(const QString& appName, const QString& message, const FamilyMenuStrings& strings,
                              QWidget* parent = nullptr);

} // namespace FamilyAppMenu

// Routes the clicks on a status item: a plain click runs `left`, a right click (or a Control-click)
// shows a fresh menu; afterwards the item has no menu again.
class FamilyStatusItemClicks : public QObject {
    Q_OBJECT

public:
    FamilyStatusItemClicks(QSystemTrayIcon* item, std::function<void()> left, std::function<QMenu*()> rightMenu,
                           QObject* parent = nullptr);

    static bool isSecondary(int eventType, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

    // As the status item reports it: the primary activation or the context request.
    void clicked(bool secondary);

private:
    QSystemTrayIcon* m_item;
    std::function<void()> m_left;
    std::function<QMenu*()> m_rightMenu;
};

} // namespace BramwickUI
