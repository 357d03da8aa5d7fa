/*
 * Resolves typed values for a widget by walking up its parents through a shared table of installed
 * environments, ending at one ownerless defaults object. A read that finds nothing stored locally
 * asks the next environment up, and falls back to the key's own default at the top. A write that
 * changes the effective value goes through notify(), which signals here, then in nested
 * environments that still inherit the value, and finally asks for a repaint. Construction and
 * destruction keep the table in step with the environments' lifetimes.
 */
#include "BramwickUI/Environment.h"

#include "BramwickUI/Resolve.h"

#include <QApplication>

using namespace Qt::StringLiterals;

namespace BramwickUI {

namespace EnvironmentKeys {
// Defaults are functions, so they are evaluated at each read that finds no stored value.
const EnvironmentKey<BramwickTheme> bramwickTheme{"bramwickTheme", [] { return BramwickTheme::cockpit(); }};
const EnvironmentKey<QSizeF> windowSize{"windowSize", [] { return QSizeF(1200, 820); }};
const EnvironmentKey<std::optional<BramwickTokens::ColorScheme>> colorScheme{
    "colorScheme", []() -> std::optional<BramwickTokens::ColorScheme> { return std::nullopt; }};
} // namespace EnvironmentKeys

namespace {
const QString environmentObjectName = u"BramwickEnvironment"_s;

// The environment installed on each widget. Paints look it up along their widget's parents, and asking
// each parent's children for it was a good part of a small widget's paint.
QHash<const QWidget*, Environment*>& installedEnvironments()
{
    static QHash<const QWidget*, Environment*> installed;
    return installed;
}

Environment* installedOn(const QWidget* widget) { return installedEnvironments().value(widget); }
} // namespace

Environment::Environment(QWidget* owner) : QObject(owner), m_owner(owner), m_ownerKey(owner)
{
    setObjectName(environmentObjectName);
    if (owner)
        installedEnvironments().insert(owner, this);
}

// Destroyed with its owner, among the owner's children.
Environment::~Environment()
{
    // The raw key exists because the guarded pointer may already read null while the owner deletes
    // its children. It is used for the lookup and not dereferenced.
    if (m_ownerKey)
        installedEnvironments().remove(m_ownerKey);
}

Environment& Environment::defaults()
{
    static Environment* environment = [] {
        auto* created = new Environment(nullptr);
        created->m_isDefaults = true;
        repaintOnAppearanceChange();
        return created;
    }();
    return *environment;
}

Environment& Environment::of(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (Environment* found = installedOn(w))
            return *found;
    }
    return defaults();
}

Environment& Environment::install(QWidget* root)
{
    if (Environment* found = installedOn(root))
        return *found;
    // Creates the defaults first, so the appearance hook is set up even if no value has been read
    // yet.
    defaults();
    return *new Environment(root);
}

const Environment* Environment::inherited() const
{
    // The defaults end the chain; null makes value() use the key's default.
    if (m_isDefaults)
        return nullptr;
    if (!m_owner || !m_owner->parentWidget())
        return &defaults();
    // Starts at the parent, since starting at the owner would find this environment again and
    // recurse forever.
    return &of(m_owner->parentWidget());
}

void Environment::notify(const QByteArray& name)
{
    emitChanged(name);
    // Nested environments that do not write the value see the change too. The defaults reach every
    // installed environment.
    QList<Environment*> nested;
    if (m_isDefaults) {
        for (QWidget* top : QApplication::topLevelWidgets())
            nested += top->findChildren<Environment*>(environmentObjectName);
    } else if (m_owner) {
        nested = m_owner->findChildren<Environment*>(environmentObjectName);
    }
    for (Environment* environment : nested) {
        // The search under the owner also finds this environment, which has already signalled.
        if (environment == this || environment->writes(name))
            continue;
        // An environment in between that writes the value hides the change. If a window changes a
        // value its panel also writes, a label's environment inside that panel stays silent.
        bool shadowed = false;
        for (const QWidget* w = environment->m_owner ? environment->m_owner->parentWidget() : nullptr;
             w && w != m_owner; w = w->parentWidget()) {
            const Environment* between = installedOn(w);
            if (between && between->writes(name)) {
                shadowed = true;
                break;
            }
        }
        if (!shadowed)
            environment->emitChanged(name);
    }
    if (m_owner)
        m_owner->update();
    else if (m_isDefaults)
        repaintAllWindows();
}

void Environment::emitChanged(const QByteArray& name)
{
    Q_EMIT valueChanged(name);
    if (name == EnvironmentKeys::bramwickTheme.name)
        Q_EMIT bramwickThemeChanged();
    else if (name == EnvironmentKeys::windowSize.name)
        Q_EMIT windowSizeChanged();
    else if (name == EnvironmentKeys::colorScheme.name)
        Q_EMIT colorSchemeChanged();
}

BramwickTheme Environment::bramwickTheme() const { return value(EnvironmentKeys::bramwickTheme); }
void Environment::setBramwickTheme(const BramwickTheme& theme) { set(EnvironmentKeys::bramwickTheme, theme); }
QSizeF Environment::windowSize() const { return value(EnvironmentKeys::windowSize); }
void Environment::setWindowSize(const QSizeF& size) { set(EnvironmentKeys::windowSize, size); }
std::optional<BramwickTokens::ColorScheme> Environment::colorScheme() const
{
    return value(EnvironmentKeys::colorScheme);
}
// An empty scheme is still a stored value and hides one set further up; reset() brings inheritance
// back.
void Environment::setColorScheme(std::optional<BramwickTokens::ColorScheme> scheme)
{
    set(EnvironmentKeys::colorScheme, scheme);
}

} // namespace BramwickUI
