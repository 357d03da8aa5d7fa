#include "BramwickUI/Family/FamilyOrbitOverlay.h"

#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/Family/FamilyLight.h"
#include "BramwickUI/Family/FamilyOrbitPreferences.h"
#include "BramwickUI/Family/FamilyOrbitRunner.h"
#include "BramwickUI/Family/FamilyOrbitView.h"
#include "BramwickUI/Family/FamilyPreferences.h"
#include "Platform/Appearance.h"
#include "Platform/Defaults.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

namespace BramwickUI {

namespace Tokens = BramwickTokens::FamilyTokens;

namespace {
constexpr double tintOpacity = 0.32;
// A blur of about 22 points: a small picture drawn large again, smoothly.
constexpr int blurShrink = 16;
} // namespace

FamilyOrbitOverlay::FamilyOrbitOverlay(FamilyOrbitSource& source, const QString& ownName, QWidget* window)
    : QWidget(window)
    , m_source(&source)
    , m_orbit(new FamilyOrbit(source.model(), FamilyOrbitPreferences::arrangement(), source.strings(), ownName, this))
    , m_runner(new FamilyOrbitRunner(source, Platform::Clock::system(), this))
{
    setAccessibleName(source.strings().familyButton);
    setGeometry(window->rect());
    m_orbit->setGeometry(rect());
    connect(&source, &FamilyOrbitSource::modelChanged, this, [this] {
        if (m_source)
            m_orbit->setModel(m_source->model());
    });
    connect(&source, &FamilyOrbitSource::stringsChanged, this, [this] {
        if (m_source)
            m_orbit->setStrings(m_source->strings());
    });
    connect(&FamilyPreferences::suite(), &Platform::Defaults::valueChanged, this, [this](const QString& key) {
        if (key == FamilyOrbitPreferences::key())
            m_orbit->setArrangement(FamilyOrbitPreferences::arrangement());
    });
    connect(m_orbit, &FamilyOrbit::selected, this, [this](BramwickTokens::FamilyApp app) {
        if (m_source)
            m_source->select(app);
        dismiss();
    });
    connect(m_orbit, &FamilyOrbit::lumoSelected, this, [this] {
        if (m_source)
            m_source->selectLumo();
        dismiss();
    });
    window->installEventFilter(this);
    // Keys go to the focused widget; the filter lets through only what is not for this window.
    qApp->installEventFilter(this);
    m_runner->start();
    show();
    raise();
}

FamilyOrbitOverlay::~FamilyOrbitOverlay()
{
    m_runner->stop();
}

QImage FamilyOrbitOverlay::blurred(const QImage& picture)
{
    if (picture.isNull())
        return {};
    const QSize small = (picture.size() / blurShrink).expandedTo(QSize(1, 1));
    return picture.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .scaled(small / 2 * 2 + QSize(1, 1), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void FamilyOrbitOverlay::setBackdrop(const QImage& image)
{
    m_backdrop = image;
    update();
}

void FamilyOrbitOverlay::dismiss()
{
    if (m_dismissing)
        return;
    m_dismissing = true;
    m_orbit->setExpanded(false, true);
    // The collapse runs out before the overlay goes; a weak hold, as the window may close first.
    QTimer::singleShot(220, this, [guard = QPointer<FamilyOrbitOverlay>(this)] {
        if (guard)
            guard->deleteLater();
    });
}

void FamilyOrbitOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setOpacity(m_orbit->isExpanded() ? 1 : 0.5);
    QColor surface = tokenColor(Tokens::surface, this);
    if (Platform::Appearance::shared().reduceTransparency()) {
        painter.fillRect(rect(), surface);
        return;
    }
    if (!m_backdrop.isNull()) {
        painter.fillRect(rect(), surface);
        painter.drawImage(rect(), m_backdrop);
    }
    surface.setAlphaF(tintOpacity);
    painter.fillRect(rect(), surface);
}

void FamilyOrbitOverlay::mousePressEvent(QMouseEvent*)
{
    dismiss();
}

void FamilyOrbitOverlay::wheelEvent(QWheelEvent* event)
{
    event->accept();
}

bool FamilyOrbitOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
            m_orbit->setGeometry(rect());
        } else if (event->type() == QEvent::Close) {
            dismiss();
        }
    }
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Only keys meant for this window.
        if (!widget || widget->window() != window())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            if (event->type() == QEvent::KeyPress)
                dismiss();
            return true;
        }
        if (key->modifiers() & Qt::ControlModifier)
            return false;
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace BramwickUI
