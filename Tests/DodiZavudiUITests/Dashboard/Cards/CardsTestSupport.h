#pragma once

#include "DodiZavudiUITests/UITestSupport.h"

#include <QPainter>
#include <QVBoxLayout>

#include <functional>

namespace UITest {

// Builds a view in a host of the given width, light and dark, and saves it at device pixel ratios 1
// and 2 under the build folder's renders. Returns the light image at ratio 1 for checks.
inline QImage renderView(const QString& name, int width, const std::function<QWidget*()>& build)
{
    QImage first;
    for (const bool dark : {false, true}) {
        Platform::AppearanceState state;
        state.dark = dark;
        state.reduceMotion = true;
        Platform::Appearance::shared().setOverride(state);
        Host host(QSize(width, 100));
        auto* layout = new QVBoxLayout(&host.window);
        layout->setContentsMargins(12, 12, 12, 12);
        QWidget* view = build();
        layout->addWidget(view);
        layout->addStretch();
        host.window.setFixedWidth(width);
        host.show();
        for (int turn = 0; turn < 6; ++turn)
            QCoreApplication::processEvents();
        host.window.resize(width, std::max(40, layout->totalHeightForWidth(width)));
        for (int turn = 0; turn < 6; ++turn)
            QCoreApplication::processEvents();
        for (const int ratio : {1, 2}) {
            QImage image(host.window.size() * ratio, QImage::Format_ARGB32);
            image.setDevicePixelRatio(ratio);
            image.fill(DodiZavudiUI::paletteOf(&host.window).bg);
            host.window.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
            const QString file = QStringLiteral("%1/%2-%3@%4x.png") .arg(
                renderFolder(QStringLiteral("cards")), name,
                             dark ? QStringLiteral("dark") : QStringLiteral("light")).arg(ratio);
            EXPECT_TRUE(image.save(file)) << file.toStdString();
            if (!dark && ratio == 1)
                first = image;
        }
    }
    return first;
}

} // namespace UITest
