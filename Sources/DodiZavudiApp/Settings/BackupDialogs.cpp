/*
 * Runs the two backup flows as coroutines. Creating asks for the password twice, then for a target
 * file; restoring picks the file first and asks for the password once. Both then hand file and
 * password to the model's backup controller and show its result in an alert. The model, the store
 * and the dialogs can go away while a flow waits, so they are held in QPointers and tested again
 * before further use. A cancelled step ends the flow without an alert.
 */
#include "DodiZavudiApp/Settings/BackupDialogs.h"

#include "DodiZavudiApp/CoreModel.h"
#include "DodiZavudiApp/Settings/DialogPresenter.h"
#include "DodiZavudiKit/Settings/SettingsStore.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace DodiZavudiApp {

using DodiZavudiKit::BackupController;
using DodiZavudiKit::BackupResult;
using DodiZavudiKit::SettingsStore;

namespace {

// The controller words the result and calls back for each text. The callback borrows the store by
// reference, so it is good only while the store lives.
QString message(const BackupResult& result, const SettingsStore& store)
{
    return BackupController::message(result, [&store](const QString& key, const QHash<QString, QString>& values) {
        return store.text(key, values);
    });
}

// The field has no parent yet; it gets one when the dialog adds it to a layout.
QLineEdit* secureField(const QString& placeholder)
{
    auto* field = new QLineEdit;
    field->setEchoMode(QLineEdit::Password);
    field->setPlaceholderText(placeholder);
    field->setFixedSize(260, 24);
    return field;
}

// The entered password and its repeat (the password again when asked once); none when cancelled.
QCoro::Task<std::optional<std::pair<QString, QString>>> askPassword(SettingsStore& store, bool twice,
                                                                    std::optional<QString> problem)
{
    // The dialog has no parent to delete it, so this function must do so. The store is used only
    // here, before the wait, and the dialog does not keep it.
    QPointer<BackupPasswordDialog> dialog = new BackupPasswordDialog(store, twice, std::move(problem));
    const int response = co_await presentDialog(dialog);
    std::optional<std::pair<QString, QString>> answer;
    // A dialog destroyed while it was open leaves the answer empty, the same as cancelling.
    if (dialog) {
        if (response == QDialog::Accepted) {
            const QString password = dialog->passwordField()->text();
            // There is no repeat field when asked once, so the password fills both halves of the
            // pair.
            answer.emplace(password, twice ? dialog->repeatField()->text() : password);
        }
        // Cleared after accepting and cancelling alike, because deleteLater frees the dialog only
        // once control is back in the event loop and the text would stay in the fields until then.
        dialog->passwordField()->clear();
        if (dialog->repeatField())
            dialog->repeatField()->clear();
        dialog->deleteLater();
    }
    co_return answer;
}

// Asks until the answer has no problem; none when the user cancels.
QCoro::Task<std::optional<QString>> askValidPassword(QPointer<SettingsStore> store, bool twice)
{
    std::optional<QString> shownProblem;
    // The first round shows no problem. With two entries that differ, say "abcd" and "abce", the
    // check returns a result, its message goes into shownProblem, and the next round opens a new,
    // empty dialog showing it as a warning.
    while (store) {
        auto answer = co_await askPassword(*store, twice, shownProblem);
        // The store may have gone during the wait, and wording a problem below needs it.
        if (!answer || !store)
            co_return std::nullopt;
        const std::optional<BackupResult> found = BackupDialogs::problem(answer->first, answer->second, twice);
        if (!found)
            co_return answer->first;
        shownProblem = message(*found, *store);
    }
    co_return std::nullopt;
}

// A name filter made from the controller's extension, shared by the save and the open panel.
QString backupFilter() { return QStringLiteral("*.") + BackupController::fileExtension; }

QCoro::Task<> show(BackupResult result, QPointer<SettingsStore> store)
{
    // Without the store there are no texts to show, so the outcome is dropped.
    if (!store)
        co_return;
    // Only a finished backup or restore counts as good; every other kind gets the warning icon.
    const bool good = result.kind == BackupResult::Kind::created || result.kind == BackupResult::Kind::restored;
    QPointer<QMessageBox> box = new QMessageBox(good ? QMessageBox::Information : QMessageBox::Warning, QString(),
                                                message(result, *store), QMessageBox::NoButton);
    // Keeps message text that looks like markup from being rendered as rich text.
    box->setTextFormat(Qt::PlainText);
    // The box starts with no standard button so that its only one carries the store's own text.
    box->addButton(store->text(QStringLiteral("main.update.ok")), QMessageBox::AcceptRole);
    co_await presentDialog(box);
    if (box)
        box->deleteLater();
}

// The file the user picked in the panel; none when cancelled.
QCoro::Task<std::optional<QString>> pickFile(QFileDialog* panel)
{
    // The panel belongs to this function from here on and is deleted after the answer, so callers
    // must not use it again.
    QPointer<QFileDialog> guard(panel);
    panel->setNameFilter(backupFilter());
    const int response = co_await presentDialog(panel);
    std::optional<QString> file;
    if (guard) {
        const QStringList chosen = guard->selectedFiles();
        // An accepted panel with no selection or an empty name counts as cancelled.
        if (response == QDialog::Accepted && !chosen.isEmpty() && !chosen.first().isEmpty())
            file = chosen.first();
        guard->deleteLater();
    }
    co_return file;
}

} // namespace

// The problem line and the repeat field are built only when called for, and nothing changes them
// later, so a new problem needs a new dialog. The repeat field stays null when asked once.
BackupPasswordDialog::BackupPasswordDialog(SettingsStore& store, bool twice, std::optional<QString> problem,
                                           QWidget* parent)
    : QDialog(parent),
      m_password(secureField(store.text(QStringLiteral("macos.backup.password")))), m_problem(std::move(problem))
{
    setWindowTitle(store.text(QStringLiteral("macos.backup.title")));
    // An alert's look: a warning while a problem is shown, informational otherwise.
    auto* alert = new QHBoxLayout(this);
    alert->setSpacing(16);
    auto* icon = new QLabel;
    // Takes the icon size from the style, so that it matches the platform's message boxes.
    const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(
        style()
            ->standardIcon(m_problem ? QStyle::SP_MessageBoxWarning : QStyle::SP_MessageBoxInformation, nullptr, this)
            .pixmap(side, side));
    alert->addWidget(icon, 0, Qt::AlignTop);
    auto* stack = new QVBoxLayout;
    stack->setSpacing(8);
    alert->addLayout(stack, 1);
    auto* title = new QLabel(store.text(QStringLiteral("macos.backup.title")));
    title->setTextFormat(Qt::PlainText);
    QFont heading = title->font();
    heading.setBold(true);
    title->setFont(heading);
    stack->addWidget(title);
    if (m_problem) {
        auto* note = new QLabel(*m_problem);
        note->setTextFormat(Qt::PlainText);
        note->setWordWrap(true);
        note->setObjectName(QStringLiteral("problem"));
        stack->addWidget(note);
    }
    stack->addWidget(m_password);
    if (twice) {
        m_repeat = secureField(store.text(QStringLiteral("macos.backup.passwordRepeat")));
        stack->addWidget(m_repeat);
        setTabOrder(m_password, m_repeat);
    }
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(store.text(QStringLiteral("main.update.ok")), QDialogButtonBox::AcceptRole);
    buttons->addButton(store.text(QStringLiteral("health.import.cancel")), QDialogButtonBox::RejectRole);
    // Accepting closes the dialog whatever was typed; the entries are checked afterwards in
    // askValidPassword.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    stack->addWidget(buttons);
    m_password->setFocus();
}

namespace BackupDialogs {

// Asked once, the password is compared with itself, so the entries cannot differ: ("abcd", "",
// false) checks "abcd" against "abcd".
std::optional<BackupResult> problem(const QString& password, const QString& repeat, bool twice)
{
    return BackupController::check(password, twice ? repeat : password);
}

QCoro::Task<> create(CoreModel& model)
{
    // After the first wait only the guard may be used, since the reference does not show whether
    // the model still exists.
    QPointer<CoreModel> guard(&model);
    QPointer<SettingsStore> store(model.settings());
    if (!store || !model.backupAvailable())
        co_return;
    // The password is settled before the save panel opens, so cancelling here never asks for a
    // file.
    const std::optional<QString> password = co_await askValidPassword(store, true);
    if (!password || !guard || !store)
        co_return;
    auto* panel = new QFileDialog;
    panel->setAcceptMode(QFileDialog::AcceptSave);
    panel->setFileMode(QFileDialog::AnyFile);
    // Added by the panel when the typed name has no suffix.
    panel->setDefaultSuffix(BackupController::fileExtension);
    panel->selectFile(BackupController::suggestedFileName(QDate::currentDate()));
    const std::optional<QString> location = co_await pickFile(panel);
    if (!location || !guard || !store)
        co_return;
    // Backups went away while the user chose: say so rather than end silently.
    if (!guard->backupAvailable()) {
        co_await show(BackupResult::of(BackupResult::Kind::failed), store);
        co_return;
    }
    const BackupResult result = co_await guard->backup().create(*location, *password);
    // show tests the store itself, so no check is needed after this wait.
    co_await show(result, store);
}

// The reverse order of create: the file comes first, so no password is asked when the panel is
// cancelled.
QCoro::Task<> restore(CoreModel& model)
{
    QPointer<CoreModel> guard(&model);
    QPointer<SettingsStore> store(model.settings());
    if (!store || !model.backupAvailable())
        co_return;
    auto* panel = new QFileDialog;
    panel->setAcceptMode(QFileDialog::AcceptOpen);
    panel->setFileMode(QFileDialog::ExistingFile);
    panel->setWindowTitle(store->text(QStringLiteral("macos.backup.restoreHint")));
    const std::optional<QString> file = co_await pickFile(panel);
    if (!file || !guard || !store)
        co_return;
    // Only the typed text is checked here, without the file; whether it opens that file shows only
    // in the result of restore below.
    const std::optional<QString> password = co_await askValidPassword(store, false);
    if (!password || !guard || !store)
        co_return;
    // The state may have changed while the panel and the password dialog were open, so it is asked
    // again just before the restore starts.
    if (!guard->backupAvailable()) {
        co_await show(BackupResult::of(BackupResult::Kind::failed), store);
        co_return;
    }
    const BackupResult result = co_await guard->backup().restore(*file, *password);
    co_await show(result, store);
}

} // namespace BackupDialogs

} // namespace DodiZavudiApp
