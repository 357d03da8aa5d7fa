#pragma once

#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <optional>

namespace DodiZavudiUI {

// A place in a layout whose widget is built again only when what it shows changes, so hover, focus
// and drags survive updates that leave it alone. The old widget goes on the next turn: it may be the
// one whose click caused the change.
template <class Key> class KeyedSlot {
public:
    explicit KeyedSlot(QWidget* box) : m_box(box)
    {
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }

    QWidget* box() const { return m_box; }
    QWidget* widget() const { return m_widget; }

    // Shows what `make` builds for the key (nothing when it gives none); an equal key keeps the widget.
    void show(const Key& key, const std::function<QWidget*()>& make)
    {
        if (m_key == key)
            return;
        m_key = key;
        replace(make());
    }
    void clear()
    {
        m_key.reset();
        replace(nullptr);
    }

private:
    void replace(QWidget* next)
    {
        if (m_widget) {
            m_widget->hide();
            m_widget->setParent(nullptr);
            m_widget->deleteLater();
        }
        m_widget = next;
        if (next)
            m_box->layout()->addWidget(next);
        m_box->setVisible(next != nullptr);
    }

    QWidget* m_box;
    QPointer<QWidget> m_widget;
    std::optional<Key> m_key;
};

} // namespace DodiZavudiUI
