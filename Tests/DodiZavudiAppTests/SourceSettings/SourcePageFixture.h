#pragma once

#include "../Settings/SettingsViewFixture.h"

#include "BramwickUI/Family/FamilyControls.h"
#include "TestSupport/AccessibleLookup.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

// Source pages over the store on the fake backend. Texts are their keys, except a few with
// placeholders; answers are given by the test, in any order.
class SourcePageTest : public SettingsViewTest {
protected:
    using Capsule = BramwickUI::CapsuleButtonStyle;
    using SecretsStatus = DodiZavudiKit::SecretsStatus;

    // The store again, as the core's greeting sets its built-in clients.
    void remakeStore(bool builtinWithings, bool builtinStrava)
    {
        SettingsStore::Setup s = setup();
        s.messages = messages;
        s.builtinWithings = builtinWithings;
        s.builtinStrava = builtinStrava;
        store = std::make_unique<SettingsStore>(std::move(s));
    }

    // The texts of the stores remakeStore makes.
    DodiZavudiKit::Messages messages = table();

    static DodiZavudiKit::SettingsSnapshot withSecrets(SecretsStatus secrets)
    {
        DodiZavudiKit::SettingsSnapshot loaded = snapshot();
        loaded.secrets = secrets;
        return loaded;
    }

    static DodiZavudiKit::SettingsGuide guide()
    {
        DodiZavudiKit::SettingsGuide guide;
        guide.withingsHostsLine = QStringLiteral("127.0.0.1 withings.test");
        guide.withingsHostsCommand = QStringLiteral("echo '127.0.0.1 withings.test' | sudo tee -a /etc/hosts");
        guide.redirects = {QStringLiteral("dodizavudi://oauth/oura"),
                                          QStringLiteral("dodizavudi://oauth/polar"),
                                                         QStringLiteral("dodizavudi://oauth/whoop")};
        guide.appleSampleJson = QStringLiteral("{\"day\": \"2026-03-01\"}");
        guide.appleGuideSteps = {QStringLiteral("Open Shortcuts"), QStringLiteral("Add the action")};
        return guide;
    }

    void loadGuide()
    {
        backend->next(QStringLiteral("guide"), guide());
        ASSERT_TRUE(track(store->reloadGuide()).done());
    }

    // Starts an action that waits for its answer, so the store is busy.
    void beginOtherAction()
    {
        track(store->run(QStringLiteral("sync"), std::nullopt, std::nullopt,
                                        QStringLiteral("health.settings.busy.sync")));
        ASSERT_TRUE(store->isBusy());
    }

    // The page's control with that object name.
    template <typename T = Capsule> static T* named(const QWidget& page, const char* name)
    {
        T* found = page.findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }

    // The capsule showing that title; null when there is none.
    static Capsule* titled(const QWidget& page, const QString& title)
    {
        for (Capsule* candidate : page.findChildren<Capsule*>())
            if (candidate->title() == title)
                return candidate;
        return nullptr;
    }

    static bool enabled(const QWidget& page, const QString& title)
    {
        const Capsule* found = titled(page, title);
        EXPECT_TRUE(found) << title.toStdString();
        return found && found->isEnabled();
    }

    // Whether a label showing exactly that text would show with the page.
    static bool shows(const QWidget& page, const QString& text)
    {
        for (const QLabel* label : page.findChildren<QLabel*>())
            if (label->text() == text && label->isVisibleTo(&page))
                return true;
        return false;
    }

    // An own client's fields and their Save button, as a reader finds them by their labels.
    QLineEdit* clientIdField(const QWidget& page, DodiZavudiKit::SourceID source) const
    {
        return TestSupport::widgetNamed<QLineEdit>(&page, store->clientIdLabel(source));
    }
    QLineEdit* clientSecretField(const QWidget& page, DodiZavudiKit::SourceID source) const
    {
        return TestSupport::widgetNamed<QLineEdit>(&page, store->clientSecretLabel(source));
    }
    Capsule* saveButton(const QWidget& page) const
    {
        return TestSupport::widgetNamed<Capsule>(&page, store->text(QStringLiteral("health.settings.save")),
                                                                    QAccessible::Button);
    }

    // The running import's bar, read with the running text.
    QProgressBar* importBar(const QWidget& page) const
    {
        return TestSupport::widgetNamed<QProgressBar>(&page, store->text(QStringLiteral("health.import.running")),
                                                                         QAccessible::ProgressBar);
    }

    static void type(QLineEdit& field, const QString& text)
    {
        field.setText(text);
        Q_EMIT field.textEdited(text);
    }
};
