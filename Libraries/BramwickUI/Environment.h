#pragma once

#include "BramwickTokens/TokenColor.h"
#include "BramwickUI/BramwickTheme.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QWidget>

#include <any>
#include <optional>

namespace BramwickUI {

// A typed value of the environment: its name and the value seen where nobody wrote one.
template <class T> struct EnvironmentKey {
    const char* name;
    T (*defaultValue)();
};

// Values a widget finds through its parent chain. A widget that writes a value installs an environment
// for its subtree; values it does not write come from further up, and at the top from the defaults.
// Each change signals once per value, also in nested environments that inherit it, and repaints the
// subtree.
class Environment : public QObject {
    Q_OBJECT

public:
    // The nearest environment installed on the widget or one of its ancestors, else the defaults.
    static Environment& of(const QWidget* widget);
    // The environment of the widget's own subtree, installed on first use.
    static Environment& install(QWidget* root);
    static Environment& defaults();
    ~Environment() override;

    template <class T> T value(const EnvironmentKey<T>& key) const
    {
        const auto found = m_values.constFind(key.name);
        if (found != m_values.constEnd())
            return std::any_cast<T>(*found);
        if (const Environment* up = inherited())
            return up->value(key);
        return key.defaultValue();
    }

    template <class T> void set(const EnvironmentKey<T>& key, const T& newValue)
    {
        const bool differs = !(value(key) == newValue);
        m_values.insert(key.name, newValue);
        if (differs)
            notify(key.name);
    }

    template <class T> void reset(const EnvironmentKey<T>& key)
    {
        if (!m_values.contains(key.name))
            return;
        const T before = value(key);
        m_values.remove(key.name);
        if (!(value(key) == before))
            notify(key.name);
    }

    bool writes(const QByteArray& name) const { return m_values.contains(name); }

    // The kit's own values.
    BramwickTheme bramwickTheme() const;
    void setBramwickTheme(const BramwickTheme& theme);
    QSizeF windowSize() const;
    void setWindowSize(const QSizeF& size);
    // A scheme asked for by a subtree (the kit window asks for dark); none follows the system.
    std::optional<BramwickTokens::ColorScheme> colorScheme() const;
    void setColorScheme(std::optional<BramwickTokens::ColorScheme> scheme);

Q_SIGNALS:
    void valueChanged(const QByteArray& name);
    void bramwickThemeChanged();
    void windowSizeChanged();
    void colorSchemeChanged();

private:
    explicit Environment(QWidget* owner);
    const Environment* inherited() const;
    void notify(const QByteArray& name);
    void emitChanged(const QByteArray& name);

    QPointer<QWidget> m_owner;
    const QWidget* m_ownerKey = nullptr;
    bool m_isDefaults = false;
    QHash<QByteArray, std::any> m_values;
};

namespace EnvironmentKeys {
extern const EnvironmentKey<BramwickTheme> bramwickTheme;
// A view outside any kit window sees 1200 x 820.
extern const EnvironmentKey<QSizeF> windowSize;
extern const EnvironmentKey<std::optional<BramwickTokens::ColorScheme>> colorScheme;
} // namespace EnvironmentKeys

} // namespace BramwickUI
