#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QDialog;
class QWidget;

namespace DodiZavudiApp {

class IncomingFileSource;
class IncomingFileView;

// The small window that shows files opened with the application while they are added. Made on first
// use and reused; closing it in any way hides the status, the files still queued are added anyway.
class IncomingFileWindowController : public QObject {
    Q_OBJECT

public:
    // Wraps the window's content, for the surface of the user's choice.
    using Wrap = std::function<QWidget*(QWidget* content)>;

    // `chooseFolder` runs after the window has closed.
    IncomingFileWindowController(std::unique_ptr<IncomingFileSource> source, std::function<void()> chooseFolder,
                                 Wrap wrap = {}, QObject* parent = nullptr);
    ~IncomingFileWindowController() override;

    // None before the first show.
    QDialog* window() const { return m_window; }
    IncomingFileView* view() const;
    // Makes the window on first use and brings it to the front.
    void show();
    void close();

private:
    QDialog* make();

    std::unique_ptr<IncomingFileSource> m_source;
    std::function<void()> m_chooseFolder;
    Wrap m_wrap;
    QPointer<QDialog> m_window;
    QPointer<IncomingFileView> m_view;
};

} // namespace DodiZavudiApp
