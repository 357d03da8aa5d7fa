#pragma once

#include <QCoro/QCoroTask>
#include <QObject>

class QDialog;

namespace DodiZavudiApp {

// Shows a dialog as a sheet on the key window, or application-modal when there is none, and resumes
// the caller once it has closed, without a nested event loop. A dialog destroyed while it is open
// (its window went away) resumes the caller as rejected. The caller keeps owning the dialog.
QCoro::Task<int> presentDialog(QDialog* dialog);

namespace Detail {
// Carries the dialog's end to the awaiting coroutine, which owns it, so the wait always resumes.
class DialogRelay : public QObject {
    Q_OBJECT

Q_SIGNALS:
    void ended(int result);
};
} // namespace Detail

} // namespace DodiZavudiApp
