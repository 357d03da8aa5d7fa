#pragma once

#include "DodiZavudiKit/Models/Dashboard/DashboardView.h"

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
