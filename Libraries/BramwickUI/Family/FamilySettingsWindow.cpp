/*
 * Builds a settings window around a given root widget, and the split of sidebar and detail for use
 * in such windows. The window is first sized and centred, then a saved frame may replace that,
 * then the size is raised to the minimum, so each step can correct the one before it. The split's
 * size hint follows the same rule as the window's start size.
 */
#include "BramwickUI/Family/FamilySettingsWindow.h"

#include "BramwickUI/AccessibleRole.h"
#include "BramwickUI/Family/FamilyFrameKeeper.h"

#include "BramwickUI/Family/FamilySideRow.h"
#include "Platform/Defaults.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>

namespace BramwickUI {

namespace FamilySettingsWindow {

namespace {
const QString frameKeyPrefix = QStringLiteral("frame.");
} // namespace

QString autosaveName(const QString& name) { return name + QStringLiteral(".v2"); }

QSizeF fitted(const QSizeF& size, const QSizeF& minimum)
{
    // NaN and infinity both end up as the minimum. With a minimum of 640 by 420, a size of 900 by
    // 300 becomes 900 by 420.
    auto side = [](qreal value, qreal least) { return std::isfinite(value) && value > least ? value : least; };
    return {side(size.width(), minimum.width()), side(size.height(), minimum.height())};
}

QWidget* make(QWidget* root, const QString& title, const QString& name, QSize minimum)
{
    auto* window = new QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                            Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    // The returned pointer has to stay valid after a close, because the caller may show the window
    // again.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->setWindowTitle(title);
    setAccessibleRole(window, QAccessible::Window);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(root);
    window->setMinimumSize(minimum);
    // The larger value wins per side: a minimum of 800 by 400 starts at 800 by 560.
    const QSize start(qMax(minimum.width(), FamilySettingsMetrics::window.width()),
                      qMax(minimum.height(), FamilySettingsMetrics::window.height()));
    window->resize(start);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - QPoint(start.width() / 2, start.height() / 2));
    const QString key = frameKeyPrefix + autosaveName(name);
    // This comes after the centring so that a saved frame wins; with none saved, the centred start
    // frame stands.
    if (const auto saved = Platform::Defaults::standard().data(key))
        window->restoreGeometry(*saved);
    const QSize restored = window->size();
    const QSize fit = fitted(QSizeF(restored), QSizeF(minimum)).toSize();
    if (fit != restored)
        window->resize(fit);
    // Created last, so the initial sizing and the restore are over before the keeper gets the
    // window.
    new FamilyFrameKeeper(window, key, Platform::Defaults::standard(), Platform::Clock::system());
    return window;
}

} // namespace FamilySettingsWindow

QWidget* familySettingsRow(const QString& title, const QString& symbol, QWidget* trailing)
{
    return new FamilySideRow(title, symbol, std::nullopt, trailing);
}

FamilySettingsSplit::FamilySettingsSplit(QSize minimum, QWidget* sidebar, QWidget* detail, QWidget* parent)
    : QWidget(parent), m_minimum(minimum)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    sidebar->setFixedWidth(FamilySettingsMetrics::sidebarWidth);
    row->addWidget(sidebar);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Plain);
    row->addWidget(divider);
    row->addWidget(detail, 1);
    setMinimumSize(minimum);
}

QSize FamilySettingsSplit::sizeHint() const
{
    return {qMax(m_minimum.width(), FamilySettingsMetrics::window.width()),
            qMax(m_minimum.height(), FamilySettingsMetrics::window.height())};
}

} // namespace BramwickUI
