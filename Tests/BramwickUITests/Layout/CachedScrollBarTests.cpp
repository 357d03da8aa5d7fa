#include "BramwickUI/Layout/CachedScrollBar.h"
#include "KitTestSupport.h"

#include <QImage>

#include <functional>

namespace {

QImage scrollBarPicture(QScrollBar& bar) { return bar.grab().toImage(); }

// Each change is made to a plain bar and to the cached one in turn, so the cached picture must follow
// every change that alters what the style draws and never show an older one.
TEST(CachedScrollBar, PaintsWhatThePlainBarPaintsAfterEachChange)
{
    struct Change {
        const char* name;
        std::function<void(QScrollBar&)> apply;
    };
    const Change changes[] = {
        {"scrolled", [](QScrollBar& bar) { bar.setValue(600); }},
        {"scrolled to the end", [](QScrollBar& bar) { bar.setValue(bar.maximum()); }},
        {"a longer content", [](QScrollBar& bar) { bar.setMaximum(4000); }},
        {"a larger page", [](QScrollBar& bar) { bar.setPageStep(1500); }},
        {"taller", [](QScrollBar& bar) { bar.resize(16, 500); }},
        {"disabled", [](QScrollBar& bar) { bar.setEnabled(false); }},
    };
    QScrollBar plain(Qt::Vertical);
    BramwickUI::CachedScrollBar cached(Qt::Vertical);
    for (QScrollBar* bar : {&plain, static_cast<QScrollBar*>(&cached)}) {
        bar->setRange(0, 2000);
        bar->setPageStep(300);
        bar->resize(16, 300);
    }
    ASSERT_EQ(scrollBarPicture(cached), scrollBarPicture(plain));
    for (const Change& change : changes) {
        const QImage before = scrollBarPicture(cached);
        change.apply(plain);
        change.apply(cached);
        const QImage after = scrollBarPicture(cached);
        EXPECT_NE(after, before) << change.name;
        EXPECT_EQ(after, scrollBarPicture(plain)) << change.name;
    }
}

} // namespace
