#pragma once

#include "BramwickUI/ClickableControl.h"

#include <QUrl>

namespace BramwickUI {

class CSSText;

// The shell's link row: the kit's logo, a title and an arrow, opening a web page. Only http and https
// addresses open, as with every external link of the kit.
class SiteFooter : public ClickableControl {
    Q_OBJECT

public:
    SiteFooter(const QString& title, const QUrl& url, QWidget* parent = nullptr);
    const QUrl& url() const { return m_url; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void stateChanged() override;
    QPainterPath hitShape() const override;

private:
    QUrl m_url;
    CSSText* m_title;
};

} // namespace BramwickUI
