#pragma once

#include "DodiZavudiKit/App/UserData/BackupController.h"

#include <QCoro/QCoroTask>
#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;

namespace DodiZavudiKit {
class SettingsStore;
}

namespace DodiZavudiApp {

class CoreModel;

// The password question of a backup flow: one or two masked fields, and the problem of the last
// answer when there was one.
class BackupPasswordDialog : public QDialog {
    Q_OBJECT

public:
    BackupPasswordDialog(DodiZavudiKit::SettingsStore& store, bool twice, std::optional<QString> problem,
                         QWidget* parent = nullptr);

    QLineEdit* passwordField() const { return m_password; }
    // None when asked once.
    QLineEdit* repeatField() const { return m_repeat; }
    std::optional<QString> problem() const { return m_problem; }

private:
    QLineEdit* m_password;
    QLineEdit* m_repeat = nullptr;
    std::optional<QString> m_problem;
};

// Writing all data into a password-protected backup file and reading one back, with the password
// asked in a sheet (again until it is long enough and, when made, entered twice alike), a file
// panel and the outcome in an alert. Passwords live only in the running flow.
namespace BackupDialogs {

QCoro::Task<> create(CoreModel& model);
QCoro::Task<> restore(CoreModel& model);

// What is wrong with an answer, if anything: too short, or the two entries differ.
std::optional<DodiZavudiKit::BackupResult> problem(const QString& password, const QString& repeat, bool twice);

} // namespace BackupDialogs

} // namespace DodiZavudiApp
