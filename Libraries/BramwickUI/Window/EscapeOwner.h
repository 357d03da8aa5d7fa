#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace BramwickUI {

// One widget's claim on the Escape key of its window. The claim holds while it is active and its
// widget is shown and enabled; it ends with the widget.
class EscapeClaim : public QObject {
    Q_OBJECT

public:
    // Who goes first: the focused field's own use of the key (clearing a search, say), an open popup,
    // the top modal, then the page's own back step. A field's claim holds only for keys typed into it.
    enum class Layer { page, modal, popup, field };

    EscapeClaim(QWidget* widget, Layer layer, std::function<void()> action);

    QWidget* widget() const { return m_widget; }
    Layer layer() const { return m_layer; }
    void setActive(bool active) { m_active = active; }
    // Whether it takes Escape typed into that widget now.
    bool holds(const QWidget* target) const;
    void run() const;
    // Claims of one layer: the newest wins.
    quint64 order() const { return m_order; }

private:
    QWidget* m_widget;
    Layer m_layer;
    std::function<void()> m_action;
    bool m_active = true;
    quint64 m_order;
};

// Decides who gets Escape in each window: the holding claim of the highest layer, the newest among
// equals. It takes the key at ShortcutOverride, which Qt sends before trying shortcuts and before the
// key press, so no Escape shortcut can compete, and swallows the key press that follows. Without a
// holding claim the key goes its usual way.
class EscapeOwner : public QObject {
    Q_OBJECT

public:
    // Made with the first claim; it lives as long as the application.
    static EscapeOwner& instance();
    // The claim that Escape typed into the target widget would run now; none when no claim holds.
    static EscapeClaim* current(QWidget* target);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace BramwickUI
