/*
 * Plays named system sounds through libcanberra: a name is mapped to a sound theme event and
 * played on a context that is opened by the first sound and then kept.
 */
#include "Platform/Sounds.h"

#include <canberra.h>

namespace Platform {

using namespace Qt::StringLiterals;

namespace {

class CanberraSounds final : public Sounds {
public:
    ~CanberraSounds() override
    {
        if (m_context)
            ca_context_destroy(m_context);
    }

    void play(const QString& name) override
    {
        if (!m_context && ca_context_create(&m_context) != CA_SUCCESS) {
            // Left null, so the next play() tries again to open the context.
            m_context = nullptr;
            return;
        }
        const QByteArray event = themeEvent(name).toUtf8();
        // Fails quietly without a sound server or theme.
        ca_context_play(m_context, 0, CA_PROP_EVENT_ID, event.constData(), nullptr);
    }

private:
    ca_context* m_context = nullptr;
};

} // namespace

QString Sounds::themeEvent(const QString& name)
{
    if (name == u"Glass"_s)
        return u"complete"_s;
    if (name == u"Hero"_s)
        return u"service-login"_s;
    // Other names pass through, so an event id can also be given directly.
    return name;
}

Sounds& Sounds::system()
{
    static CanberraSounds sounds;
    return sounds;
}

} // namespace Platform
