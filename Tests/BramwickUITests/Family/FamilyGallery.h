/*
 * Draws a widget off screen, writes the picture as a PNG and hands it back for tests to compare.
 */
#pragma once

#include "TestSupport/TestPaths.h"

#include <QDir>
#include <QImage>
#include <QLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace FamilyGallery {

// Renders the widget at a size and device pixel ratio into build/family-gallery/<name>.png.
inline QImage save(const QString& name, QWidget* widget, QSize size, qreal ratio = 1)
{
    const QString folder = QDir(TestSupport::bundleDir()).absoluteFilePath(QStringLiteral("../family-gallery"));
    EXPECT_TRUE(QDir().mkpath(folder));
    // An invalid size keeps the widget's current one.
    if (size.isValid())
        widget->resize(size);
    // A widget that was never shown may lack its style and layout, so both are applied by hand.
    widget->ensurePolished();
    if (widget->layout())
        widget->layout()->activate();
    // 480 by 320 at ratio 2 gives 960 by 640 pixels.
    QImage image(widget->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    widget->render(&image);
    const QString file = folder + u'/' + name + QStringLiteral(".png");
    EXPECT_TRUE(image.save(file)) << file.toStdString();
    return image;
}

} // namespace FamilyGallery
