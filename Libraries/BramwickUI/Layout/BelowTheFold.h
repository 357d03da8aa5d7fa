#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace BramwickUI {

// Lets a page built into a shown window paint before its lower parts are made. A part handed over while
// a scope is open is made before the window's next paint if it then lies within the window's visible
// area, and otherwise once that paint is done; outside a scope it is made at once.
class BelowTheFold : public QObject {
    Q_OBJECT

public:
    // Open while a page is built into `window`; a window not on show defers nothing.
    class Scope {
    public:
        explicit Scope(QWidget* window);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        BelowTheFold* m_previous;
    };

    // `content` gives `part` its content; not called once `part` is gone.
    static void make(QWidget* part, std::function<void()> content);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Part {
        QPointer<QWidget> widget;
        std::function<void()> make;
    };

    explicit BelowTheFold(QWidget* window);
    static BelowTheFold* of(QWidget* window);
    void makeInView();
    void makeRest();

    QWidget* m_window;
    QList<Part> m_parts;
    bool m_restWaits = false;
};

} // namespace BramwickUI
