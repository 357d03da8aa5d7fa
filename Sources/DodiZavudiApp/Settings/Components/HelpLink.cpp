/*
 * A link button that passes its address to the store when clicked.
 */
#include "DodiZavudiApp/Settings/Components/HelpLink.h"

#include "DodiZavudiKit/Settings/SettingsStore.h"

namespace DodiZavudiApp {

HelpLink::HelpLink(DodiZavudiKit::SettingsStore& store, const QString& label, const QString& url, QWidget* parent)
    : LinkButton(label + QStringLiteral(" \u2197"), {}, parent), m_url(url)
{
    // The store is captured by reference and must outlive the button.
    connect(this, &ClickableControl::clicked, this, [&store, url] { store.open(url); });
}

} // namespace DodiZavudiApp
