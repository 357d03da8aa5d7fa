/*
 * Builds the About column and reports its height to whoever hosts it. The constructor lays out a
 * column of fixed width whose paragraphs sit in a nested layout, and fillTexts rebuilds just that
 * nested layout whenever the core's messages change. A rebuild makes Qt post a layout request, on
 * which the event handler measures the height and emits heightChanged if it differs from the last
 * one reported.
 */
#include "DodiZavudiApp/Shell/AboutContent.h"

#include "DodiZavudiApp/CoreModel.h"
#include "DodiZavudiApp/Shell/FeedbackButton.h"

#include "DodiZavudiKit/App/Feedback/FeedbackHints.h"
#include "DodiZavudiKit/App/Identity/AppIdentity.h"
#include "DodiZavudiKit/App/Windows/AboutFit.h"
#include "DodiZavudiKit/Texts/FallbackTexts.h"
#include "DodiZavudiUI/Components/MutedParagraph.h"
#include "DodiZavudiUI/Dashboard/Brand/LumoMark.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"

#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace DodiZavudiApp {

using namespace DodiZavudiUI;

const QString& AboutContent::appName()
{
    static const QString name = DodiZavudiKit::AppIdentity::current().name;
    return name;
}

AboutContent::AboutContent(CoreModel& model, DodiZavudiKit::FeedbackController& feedback, QWidget* parent)
    : QWidget(parent), m_model(model), m_texts(new QVBoxLayout), m_button(nullptr)
{
    setFixedWidth(int(DodiZavudiKit::AboutMetrics::width));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(inset, inset, inset, inset);
    layout->setSpacing(0);

    auto* title = new CardTitle(QStringLiteral("Lumo Health"), 19.2, this);
    QFont font = title->font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, -0.384);
    title->setFont(font);
    layout->addWidget(title);

    m_texts->setContentsMargins(0, 0, 0, 0);
    m_texts->setSpacing(0);
    layout->addLayout(m_texts);

    const QString language =
        DodiZavudiKit::FallbackTexts::language(model.launchCache().appLocale(), model.preferredLanguages());
    const QString label =
        DodiZavudiKit::FeedbackHints::text(DodiZavudiKit::FallbackKey::menuFeedback, model.messages(), language);
    m_button = new FeedbackButton(feedback, label, OutlineButtonStyle::Kind::normal, this);
    layout->addWidget(m_button);
    layout->addSpacing(16);
    layout->addStretch(1);

    fillTexts();
    connect(&model, &CoreModel::messagesChanged, this, &AboutContent::fillTexts);
}

QStringList AboutContent::texts() const
{
    if (!m_model.messages())
        return {};
    const DodiZavudiKit::Messages& messages = *m_model.messages();
    QStringList texts{messages.text(QStringLiteral("health.disclaimer"), {}, appName())};
    for (const QString& key : paragraphKeys)
        texts.append(messages.text(key, {}, appName()));
    texts.append(messages.text(QStringLiteral("health.partOf"), {}, appName()));
    return texts;
}

void AboutContent::fillTexts()
{
    // takeAt passes ownership of the item to the caller, and deleting an item does not delete its
    // widget, so both go. For a spacing item widget() is null and that delete does nothing.
    while (QLayoutItem* item = m_texts->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QStringList texts = this->texts();
    // Without texts a plain gap stands between title and button until messagesChanged brings the
    // paragraphs.
    if (texts.isEmpty()) {
        m_texts->addSpacing(16);
        return;
    }
    m_texts->addWidget(new MutedParagraph(texts[0], 13.8, this));
    // The list holds the disclaimer at 0, the paragraphs at 1 to 3 and the part-of line last, so
    // the index runs up to and including paragraphKeys.size(), which is 3.
    for (qsizetype index = 1; index <= paragraphKeys.size(); ++index)
        m_texts->addWidget(new MutedParagraph(texts[index], 0, this));
    m_texts->addSpacing(4);
    // messages() can be dereferenced here because texts() is empty whenever it is null, and that
    // case has returned above.
    const QString aria = m_model.messages()->text(QStringLiteral("health.lumoMarkAria"), {}, appName());
    m_texts->addWidget(new LumoMark(texts.last(), aria, LumoMark::Size::medium, this), 0, Qt::AlignLeft);
    m_texts->addSpacing(18);
}

int AboutContent::idealHeight() const { return layout()->heightForWidth(width()); }

void AboutContent::measure()
{
    // The field starts at -1, so the first real height counts as a change. Stopping at an equal
    // height also ends the loop with the page, whose resize in answer to heightChanged sends
    // another Resize event here.
    const int height = idealHeight();
    if (height == m_reported)
        return;
    m_reported = height;
    Q_EMIT heightChanged(height);
}

bool AboutContent::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize)
        measure();
    // The texts take their final fonts only once they are shown; measure again after that.
    if (event->type() == QEvent::Show)
        QTimer::singleShot(0, this, [this] {
            // Drops the layout's cached sizes, which would otherwise still answer for the earlier
            // fonts.
            layout()->invalidate();
            measure();
        });
    return handled;
}

} // namespace DodiZavudiApp
