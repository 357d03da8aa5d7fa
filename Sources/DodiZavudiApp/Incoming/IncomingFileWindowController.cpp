/*
 * Builds one parentless dialog around the incoming file view on the first show and reuses it
 * afterwards. The view's two callbacks lead back here: one closes the window, the other closes it
 * and then runs the folder choice. When the dialog finishes, the source's status is dismissed.
 */
#include "DodiZavudiApp/Incoming/IncomingFileWindowController.h"

#include "DodiZavudiApp/Incoming/IncomingFileSource.h"
#include "DodiZavudiApp/Incoming/IncomingFileView.h"

#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace DodiZavudiApp {

IncomingFileWindowController::IncomingFileWindowController(std::unique_ptr<IncomingFileSource> source,
                                                           std::function<void()> chooseFolder, Wrap wrap,
                                                           QObject* parent)
    : QObject(parent), m_source(std::move(source)), m_chooseFolder(std::move(chooseFolder)), m_wrap(std::move(wrap))
{
}

// The dialog has no parent that would free it. Deleting it here, before the members go, takes its
// content down while m_source still exists.
IncomingFileWindowController::~IncomingFileWindowController() { delete m_window; }

IncomingFileView* IncomingFileWindowController::view() const { return m_view; }

void IncomingFileWindowController::show()
{
    if (!m_window)
        m_window = make();
    m_window->show();
    if (m_view && m_view->okButton()->isEnabled())
        m_view->okButton()->setFocus();
    m_window->raise();
    m_window->activateWindow();
}

void IncomingFileWindowController::close()
{
    if (m_window)
        m_window->close();
}

QDialog* IncomingFileWindowController::make()
{
    QPointer<IncomingFileWindowController> self(this);
    m_view = new IncomingFileView(
        *m_source,
        [self] {
            if (self)
                self->close();
        },
        [self] {
            if (!self)
                return;
            self->close();
            if (self->m_chooseFolder)
                self->m_chooseFolder();
        });
    QWidget* root = m_wrap ? m_wrap(m_view) : m_view.data();

    auto* window = new QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    window->setWindowTitle(m_source->appName());
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize); // the size the content asks for
    layout->addWidget(root);
    // However it closes (OK, close box, Escape or a given-up queue), the status goes hidden.
    connect(window, &QDialog::finished, this, [self] {
        if (self)
            self->m_source->status().dismiss();
    });
    // The size has to be settled before centring, which reads window->rect(). On an area of 1920
    // by 1080 at the origin, a window of 400 by 200 moves to x = 959 - 199 = 760 and y = 539 - 99
    // = 440.
    window->adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
    return window;
}

} // namespace DodiZavudiApp
