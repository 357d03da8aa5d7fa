/*
 * Draws two small animated previews: a file dropping in beside a folder, and format chips lighting
 * up on their way to one. Each widget owns a timer loop whose tick changes a state and gives its
 * springs new targets; the springs then repaint the widget at each step. The loop runs while the
 * widget is shown, not yet ready and motion isn't reduced; otherwise it rests. Show and hide
 * events and setReady() are what restart or stop it.
 */
#include "DodiZavudiApp/Onboarding/OnboardingPreviews.h"

#include "BramwickUICore/Text/CSSFont.h"
#include "DodiZavudiApp/Onboarding/OnboardingText.h"
#include "DodiZavudiKit/Onboarding/OnboardingFolderLabel.h"
#include "DodiZavudiUI/Dashboard/Brand/FamilyColors.h"
#include "Platform/SymbolImages.h"

#include <QPainter>

namespace DodiZavudiApp {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
namespace Theme = DodiZavudiUI::OnboardingTheme;

namespace {

constexpr QSize previewSize{300, 36};

void paintPanel(QPainter& painter, const QRectF& bounds)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::panel());
    painter.drawRoundedRect(bounds, 9, 9);
}

// Draws a symbol of `size` points vertically centred at x; returns its right edge.
qreal paintSymbol(QPainter& painter, qreal x, qreal centreY, qreal size, const QString& name, int weight,
                  const QColor& color)
{
    Platform::SymbolImages::paint(painter, QRectF(x, centreY - size / 2, size, size), name, weight, color);
    return x + size;
}

} // namespace

OnboardingPreviewLoop::OnboardingPreviewLoop(OnboardingMotion motion, std::chrono::milliseconds interval,
                                             std::function<void()> tick, std::function<void()> reset)
    : m_motion(std::move(motion)), m_interval(interval), m_tick(std::move(tick)), m_reset(std::move(reset))
{
}

// Cancels first, so two chains of ticks can't run side by side. A hidden preview keeps its state,
// and a ready one or one under reduced motion is reset to its still look. Otherwise the first tick
// comes a full interval later and goes on from the present state.
void OnboardingPreviewLoop::restart(bool shown, bool ready)
{
    m_timer.cancel();
    if (!shown)
        return;
    if (ready || m_motion.reduceMotion()) {
        m_reset();
        return;
    }
    schedule();
}

void OnboardingPreviewLoop::schedule()
{
    // Each tick books the next, so cancelling the one pending timer ends the loop. The callback
    // holds this object's address, so the loop mustn't be moved while a tick is pending.
    m_timer = m_motion.clock->schedule(m_interval, [this] {
        m_tick();
        schedule();
    });
}

OnboardingFolderPreview::OnboardingFolderPreview(bool ready, std::optional<QString> folderPath, QString home,
                                                 OnboardingMotion motion, QWidget* parent)
    : QWidget(parent), m_ready(ready), m_folderPath(std::move(folderPath)), m_home(std::move(home)), m_drop({0.4, 0.8}),
      m_loop(
          std::move(motion), 1600ms,
          [this] {
              m_dropped = !m_dropped;
              m_drop.setTarget(m_dropped ? 1 : 0);
              update();
          },
          [this] {
              m_dropped = false;
              m_drop.jumpTo(m_ready ? 1 : 0);
              update();
          })
{
    setFixedSize(previewSize);
    m_drop.jumpTo(ready ? 1 : 0);
    m_drop.setOnStep([this] { update(); });
}

void OnboardingFolderPreview::setReady(bool ready)
{
    // Repeating the same state mustn't disturb a running loop.
    if (ready == m_ready)
        return;
    m_ready = ready;
    m_dropped = false;
    // Done here as well as in the loop's reset, because restart() returns before the reset when
    // the preview is hidden.
    m_drop.jumpTo(ready ? 1 : 0);
    m_loop.restart(isVisible(), ready);
    update();
}

// With no folder chosen yet the preview shows the cloud symbol and a default name; with one, both
// come from the path's label.
bool OnboardingFolderPreview::showsCloud() const
{
    return !m_folderPath || DodiZavudiKit::OnboardingFolderLabel::label(*m_folderPath, m_home).isICloud;
}

QString OnboardingFolderPreview::folderName() const
{
    return m_folderPath ? DodiZavudiKit::OnboardingFolderLabel::label(*m_folderPath, m_home).name : u"Lumo-Health"_s;
}

void OnboardingFolderPreview::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_loop.restart(true, m_ready);
}

void OnboardingFolderPreview::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_loop.restart(false, m_ready);
}

void OnboardingFolderPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintPanel(painter, rect());
    const qreal centre = height() / 2.0;
    qreal x = 10;
    if (showsCloud())
        x = paintSymbol(painter, x, centre, 11, u"icloud"_s, QFont::Normal, Theme::tertiary()) + 8;
    x = paintSymbol(painter, x, centre, 15, shown() ? u"folder.fill"_s : u"folder"_s, QFont::Normal, Theme::accent()) +
        8;

    const QFont mono = BramwickUICore::systemFont(10, QFont::Normal, BramwickUICore::FontDesign::monospaced);
    const QString file = u"health.json"_s;
    // The 10 and 4 are the file symbol and its gap and must match the drawing below. A file name
    // 60 wide makes this 74, so the group starts at 300 - 10 - 74 = 216.
    const qreal fileWidth = 10 + 4 + QFontMetricsF(mono).horizontalAdvance(file);
    const qreal fileLeft = width() - 10 - fileWidth;

    painter.setPen(Qt::white);
    painter.setFont(onboardingFont(12, QFont::Medium));
    // What is left between the folder symbol and the file, less a gap of 8. With the cloud shown x
    // is 52, so a file starting at 216 leaves 156; the name is elided to fit.
    const qreal nameWidth = std::max<qreal>(0, fileLeft - 8 - x);
    painter.drawText(QRectF(x, 0, nameWidth, height()), Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(folderName(), Qt::ElideMiddle, int(nameWidth)));

    const qreal drop = m_drop.value();
    painter.save();
    painter.setOpacity(std::clamp(drop, 0.0, 1.0));
    // The file starts 10 above its place and lands at drop = 1. Only the opacity is clamped, so an
    // overshoot to 1.1 carries the file 1 below its place before it settles.
    painter.translate(0, -10 * (1 - drop));
    const qreal after =
        paintSymbol(painter, fileLeft, centre, 10, u"doc.text"_s, QFont::Normal, Theme::secondary()) + 4;
    painter.setPen(Theme::secondary());
    painter.setFont(mono);
    painter.drawText(QRectF(after, 0, width() - after, height()), Qt::AlignLeft | Qt::AlignVCenter, file);
    painter.restore();
}

// paintEvent() uses positions in this list to index m_lit, which therefore needs a spring for each
// name.
const QStringList& OnboardingFilesPreview::formats()
{
    static const QStringList names{u"FIT"_s, u"GPX"_s, u"TCX"_s};
    return names;
}

OnboardingFilesPreview::OnboardingFilesPreview(bool ready, std::optional<QString> folderName, OnboardingMotion motion,
                                               QWidget* parent)
    : QWidget(parent), m_ready(ready), m_folderName(std::move(folderName)),
      m_loop(
          std::move(motion), 700ms, [this] { setStep((m_step + 1) % 5, true); }, [this] { setStep(0, false); })
{
    setFixedSize(previewSize);
    for (std::size_t i = 0; i < m_lit.size(); ++i) {
        m_lit[i] = std::make_unique<BramwickUI::Spring>(BramwickUICore::SpringMath{0.35, 0.75});
        m_lit[i]->jumpTo(ready ? 1 : 0);
        m_lit[i]->setOnStep([this] { update(); });
    }
}

// Gives each chip its target for the step: animated moves its spring there, otherwise it jumps.
void OnboardingFilesPreview::setStep(int step, bool animated)
{
    m_step = step;
    for (int i = 0; i < int(m_lit.size()); ++i) {
        const qreal target = isLit(i) ? 1 : 0;
        if (animated)
            m_lit[i]->setTarget(target);
        else
            m_lit[i]->jumpTo(target);
    }
    update();
}

void OnboardingFilesPreview::setReady(bool ready)
{
    if (ready == m_ready)
        return;
    m_ready = ready;
    // Jumps at once, so a hidden preview is right too when it is next shown.
    setStep(0, false);
    m_loop.restart(isVisible(), ready);
}

void OnboardingFilesPreview::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_loop.restart(true, m_ready);
}

void OnboardingFilesPreview::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_loop.restart(false, m_ready);
}

void OnboardingFilesPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintPanel(painter, rect());
    const qreal centre = height() / 2.0;
    const QFont chipFont = BramwickUICore::systemFont(10, QFont::Bold, BramwickUICore::FontDesign::rounded);
    const QFontMetricsF metrics(chipFont);
    qreal x = 10;
    painter.setFont(chipFont);
    for (int i = 0; i < formats().size(); ++i) {
        // Clamped because both opacity and position use it, so a spring's overshoot isn't visible
        // here.
        const qreal lit = std::clamp(m_lit[qsizetype(i)]->value(), 0.0, 1.0);
        // An unlit chip sits 6 to the left and slides into place as it lights. x moves on by the
        // chip's width alone, so the neighbours stay still.
        const QRectF chip(x - 6 * (1 - lit), centre - (metrics.height() + 8) / 2,
                          metrics.horizontalAdvance(formats()[i]) + 16, metrics.height() + 8);
        painter.save();
        painter.setOpacity(0.6 + 0.4 * lit);
        painter.setPen(Qt::NoPen);
        // The two looks cross over as the chip lights up.
        painter.setBrush(Theme::chip());
        painter.drawRoundedRect(chip, 5, 5);
        // Multiplies the base opacity: at lit = 0.5 that is 0.8, so the accent is laid over the
        // plain fill at 0.4.
        painter.setOpacity(painter.opacity() * lit);
        painter.setBrush(Theme::accent());
        painter.drawRoundedRect(chip, 5, 5);
        painter.restore();
        // Saved anew because the accent's lowered opacity mustn't reach the text, which is drawn
        // at the base opacity.
        painter.save();
        painter.setOpacity(0.6 + 0.4 * lit);
        // Text colour doesn't blend; it switches once the chip is more than half lit.
        painter.setPen(lit > 0.5 ? Theme::accentText() : Theme::secondary());
        painter.drawText(chip, Qt::AlignCenter, formats()[i]);
        painter.restore();
        x += chip.width() + 10;
    }
    x = paintSymbol(painter, x, centre, 10, u"arrow.right"_s, QFont::Normal, Theme::tertiary()) + 10;
    x = paintSymbol(painter, x, centre, 15, m_ready ? u"folder.fill"_s : u"folder"_s, QFont::Normal, Theme::accent()) +
        10;
    // Without a folder name the row ends at the folder symbol.
    if (m_folderName) {
        painter.setPen(Qt::white);
        painter.setFont(onboardingFont(12, QFont::Medium));
        const qreal nameWidth = std::max<qreal>(0, width() - 10 - x);
        painter.drawText(QRectF(x, 0, nameWidth, height()), Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(*m_folderName, Qt::ElideMiddle, int(nameWidth)));
    }
}

} // namespace DodiZavudiApp
