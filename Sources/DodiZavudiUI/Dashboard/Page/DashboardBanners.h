#pragma once

#include "DodiZavudiKit/Models/Dashboard/DashboardView.h"

#include <QMarginsF>
#include <QUrl>
#include <QWidget>

class QVBoxLayout;

namespace DodiZavudiKit {
class DashboardStore;
}

namespace DodiZavudiUI {

// The texts of the source-gap banner. The paragraph is rich text built only from escaped parts; its
// one link is the details address, which the banner handles itself.
struct SourceGapTexts {
    static const QUrl& detailsURL();
    static QString announcement(const DodiZavudiKit::SourceGapBanner& gap);
    static QString paragraph(const DodiZavudiKit::SourceGapBanner& gap, const QColor& linkColor);
    // True for the details address, which shows the day table; any other address is dropped, never opened.
    static bool handleLink(const QUrl& url, DodiZavudiKit::DashboardStore& store);
};

struct EveningTensionTexts {
    static QString announcement(const DodiZavudiKit::EveningTensionBanner& tension);
};

// The banners' look: the warning box with its close button, and the box with a bar on its leading edge.
struct DashboardBannersStyle {
    static constexpr qreal textSize = 12.8;
    static constexpr qreal lineSpacing = 3.6;
    static constexpr qreal radius = 10;
    static constexpr qreal borderWidth = 1;
    static constexpr QMarginsF padding{13, 10, 13, 10};
    // Between the content and the close button, and between a glyph and its paragraph.
    static constexpr qreal spacing = 10;
    static constexpr QMarginsF closePadding{2, 0, 2, 0};
    static constexpr qreal closeRingRadius = 3;
    // The close button's opacity until the pointer is over it.
    static constexpr double closeRestOpacity = 0.6;
    // The writer-role notice: its bar, and the room it leaves before the content.
    static constexpr QMarginsF barPadding{16, 10, 13, 10};
    static constexpr qreal barWidth = 4;
    static constexpr qreal barRadius = 2;
    static constexpr qreal barInset = 1;
    static constexpr qreal buttonSpacing = 12;
    // The evening tension's nights: between them, between their lines, and around them.
    static constexpr qreal nightSpacing = 14.4;
    static constexpr qreal nightLineSpacing = 4;
    static constexpr QMarginsF nightsPadding{0, 5, 0, 2};
    static constexpr double noteOpacity = 0.75;
    // Between the banners.
    static constexpr qreal bannerSpacing = 16;
};

// The notices under the header: the writer role (the assistant app writes, with its take-over, or
// the confirmation after one), the source gap and the evening tension. Each is its own child, and
// the widget hides when there is none.
class DashboardBanners : public QWidget {
    Q_OBJECT

public:
    explicit DashboardBanners(DodiZavudiKit::DashboardStore& store, QWidget* parent = nullptr);

    // The banners shown, by name: "lumoWrites", "tookOver", "sourceGap", "eveningTension".
    QStringList shown() const;
    QWidget* banner(const QString& name) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();

    DodiZavudiKit::DashboardStore& m_store;
    QVBoxLayout* m_layout;
    QString m_key;
    QMetaObject::Connection m_paletteWatch;
};

} // namespace DodiZavudiUI
