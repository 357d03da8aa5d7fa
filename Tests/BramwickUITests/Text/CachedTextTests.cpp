#include "BramwickUI/Text/CachedText.h"

#include "BramwickUICore/Text/CSSFont.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Draw = std::function<void(QPainter&, const QRectF&, int, const QString&)>;

QImage textImage(const Draw& draw, const QFont& font, qreal ratio, const QRectF& rect, int flags, const QString& text)
{
    QImage image(QSize(280, 100) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(QColor(30, 40, 50));
    draw(painter, rect, flags, text);
    return image;
}

const Draw painterText = [](QPainter& painter, const QRectF& rect, int flags, const QString& text) {
    painter.drawText(rect, flags, text);
};
const Draw cachedText = [](QPainter& painter, const QRectF& rect, int flags, const QString& text) {
    BramwickUI::CachedText::draw(painter, rect, flags, text);
};

// Every text, alignment, wrap and rect in both pixel ratios, drawn twice from the cache (laid out, then
// kept), is the painter's own drawing to the pixel: clipped, wrapped, centred on fractions and cut off
// at the rect's foot alike, and the painter's own cases (mnemonics, tabs) handed back to it.
TEST(CachedText, DrawsWhatThePainterDraws)
{
    const QString texts[] = {
        QStringLiteral("Resting heart rate"),
            QStringLiteral("A longer sentence that wraps over several lines when it is given a narrow width."),
                           QStringLiteral("Two\nlines\r"),
                                          QStringLiteral("  spaces before and after  "),
                                                         QStringLiteral("Schlafdauer \u2013 \u00d8 7 h 12 min"),
                                                                        QStringLiteral("Tab\tand &mnemonic"),
                                                         };
    const int flags[] = {
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
        Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap,
        Qt::AlignRight | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs,
        Qt::AlignCenter | Qt::TextSingleLine,
        Qt::AlignLeft | Qt::AlignBottom | Qt::TextWrapAnywhere,
        Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip,
        Qt::AlignLeft | Qt::AlignTop | Qt::TextHideMnemonic,
        Qt::AlignJustify | Qt::TextWordWrap,
    };
    const QRectF rects[] = {{3, 2, 200.5, 40}, {0, 0, 77, 17}, {1.5, 3.25, 121, 61}, {0, 0, 40, 13}};
    QFont underlined = BramwickUICore::systemFont(28, QFont::Normal);
    underlined.setUnderline(true);
    const QFont fonts[] = {BramwickUICore::systemFont(13.76, QFont::Normal),
                           BramwickUICore::systemFont(22.4, QFont::DemiBold), underlined};
    for (qreal ratio : {1.0, 2.0})
        for (const QFont& font : fonts)
            for (const QString& text : texts)
                for (int flag : flags)
                    for (const QRectF& rect : rects) {
                        const QImage expected = textImage(painterText, font, ratio, rect, flag, text);
                        for (const char* pass : {"laid out", "kept"})
                            ASSERT_EQ(textImage(cachedText, font, ratio, rect, flag, text), expected)
                                << pass << " at " << ratio << "x, flags " << flag << ", " << rect.width() << " x "
                                << rect.height() << ": " << qPrintable(text);
                    }
}

// A layout is kept for its rect's size: the same text in a narrower rect wraps anew, and in a rect
// moved elsewhere is drawn there.
TEST(CachedText, FollowsTheRectItIsGiven)
{
    const QFont font = BramwickUICore::systemFont(13.76, QFont::Normal);
    const QString text = QStringLiteral("A sentence that wraps once it is narrow enough");
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    for (const QRectF& rect : {QRectF(0, 0, 260, 90), QRectF(0, 0, 90, 90), QRectF(40, 30, 90, 60)})
        EXPECT_EQ(textImage(cachedText, font, 1, rect, flags, text), textImage(painterText, font, 1, rect, flags, text))
            << rect.x() << ", " << rect.y() << ", " << rect.width();
}

// Over a backdrop of one colour the text is copied from the pixels kept for it; those follow the
// backdrop, the pen and the place within a pixel, and a backdrop of more than one colour has the text
// drawn over it, one after another at the same place as a page repainted in another look.
TEST(CachedText, KeptPixelsFollowTheBackdropThePenAndThePlace)
{
    struct Case {
        const char* name;
        QColor backdrop;
        QColor pen;
        QPointF place;
        bool striped = false;
    };
    const Case cases[] = {
        {"white", Qt::white, QColor(30, 40, 50), {4, 6}},
        {"grey below", QColor(240, 241, 243), QColor(30, 40, 50), {4, 6}},
        {"dark below, light pen", QColor(28, 28, 30), QColor(235, 235, 240), {4, 6}},
        {"see-through pen", QColor(28, 28, 30), QColor(235, 235, 240, 128), {4, 6}},
        {"moved by whole pixels", QColor(28, 28, 30), QColor(235, 235, 240), {37, 21}},
        {"moved within a pixel", QColor(28, 28, 30), QColor(235, 235, 240), {37.5, 21.25}},
        {"a rule through the text", QColor(28, 28, 30), QColor(235, 235, 240), {37.5, 21.25}, true},
    };
    const QFont font = BramwickUICore::systemFont(13.76, QFont::Normal);
    const QString text = QStringLiteral("Resting heart rate 57 bpm");
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
    auto drawn = [&](const Case& c, const Draw& draw) {
        QImage image(280, 60, QImage::Format_ARGB32_Premultiplied);
        image.fill(c.backdrop);
        QPainter painter(&image);
        if (c.striped)
            painter.fillRect(QRectF(0, c.place.y() + 9, 280, 1), Qt::red);
        painter.setFont(font);
        painter.setPen(c.pen);
        draw(painter, QRectF(c.place, QSizeF(220, 24)), flags, text);
        return image;
    };
    for (const Case& c : cases)
        EXPECT_EQ(drawn(c, cachedText), drawn(c, painterText)) << c.name;
}

} // namespace
