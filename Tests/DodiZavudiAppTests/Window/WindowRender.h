/*
 * Writes pictures of a view for a person to look at; nothing compares them, and the only check is
 * that each file could be saved. One call gives four files, such as
 * start-progress-1200x800-light.png.
 */
#pragma once

#include "BramwickUI/Environment.h"
#include "TestSupport/TestPaths.h"

#include <QApplication>
#include <QDir>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

// Grabs a view at the main window's two reference sizes, light and dark, to PNGs under the build folder.
inline void renderWindow(QWidget& view, const QString& name)
{
    const QString folder = TestSupport::bundleDir() + QStringLiteral("/../renders/window");
    QDir().mkpath(folder);
    // A view inside a parent is pictured together with that parent, though only the view itself is
    // resized.
    QWidget* parent = view.parentWidget();
    for (const auto scheme : {BramwickTokens::ColorScheme::light, BramwickTokens::ColorScheme::dark}) {
        BramwickUI::Environment::install(&view).setColorScheme(scheme);
        for (const QSize size : {QSize(1200, 800), QSize(900, 520)}) {
            view.resize(size);
            // Handling one round of events can post further ones, such as layout and repaint
            // requests, so several rounds run before the grab.
            for (int n = 0; n < 5; ++n)
                QApplication::processEvents();
            const QString file =
                QStringLiteral("%1/%2-%3x%4-%5.png")
                                   .arg(folder, name)
                                   .arg(size.width())
                                   .arg(size.height())
                                   .arg(scheme == BramwickTokens::ColorScheme::dark ? QStringLiteral("dark")
                                                                                    : QStringLiteral("light"));
            EXPECT_TRUE((parent ? parent->grab() : view.grab()).save(file)) << file.toStdString();
        }
    }
    // Takes back the forced scheme; otherwise the view would stay dark for the rest of the test.
    BramwickUI::Environment::install(&view).setColorScheme(std::nullopt);
}
