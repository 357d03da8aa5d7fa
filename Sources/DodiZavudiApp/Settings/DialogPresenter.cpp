/*
 * Opens a dialog without blocking and turns its end, by finishing or by destruction, into one
 * signal that a coroutine awaits.
 */
#include "DodiZavudiApp/Settings/DialogPresenter.h"

#include <QApplication>
#include <QCoro/QCoroSignal>
#include <QDialog>

#include <memory>

namespace DodiZavudiApp {

QCoro::Task<int> presentDialog(QDialog* dialog)
{
    if (QWidget* key = QApplication::activeWindow(); key && key != dialog) {
        dialog->setParent(key, dialog->windowFlags() | Qt::Sheet);
        dialog->setWindowModality(Qt::WindowModal);
    } else {
        dialog->setWindowModality(Qt::ApplicationModal);
    }
    // The relay lives in the coroutine's frame, so both connections end with it and a later
    // destroyed signal finds no receiver.
    auto relay = std::make_unique<Detail::DialogRelay>();
    Detail::DialogRelay* target = relay.get();
    QObject::connect(dialog, &QDialog::finished, target, &Detail::DialogRelay::ended);
    QObject::connect(dialog, &QObject::destroyed, target, [target] { Q_EMIT target->ended(QDialog::Rejected); });
    dialog->open();
    const int result = co_await qCoro(target, &Detail::DialogRelay::ended);
    co_return result;
}

} // namespace DodiZavudiApp
