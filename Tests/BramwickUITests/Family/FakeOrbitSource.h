/*
 * A test double that logs each command to the orbit source as text in one list, so tests can check
 * both what was asked and in which order. The model and strings it returns are plain fields that a
 * test sets beforehand.
 */
#pragma once

#include "BramwickUI/Family/FamilyOrbitSource.h"
#include "Gate.h"

#include <QStringList>

#include <memory>

// Records what the orbit asks; each refresh waits for the test unless it is set to answer at once.
class FakeOrbitSource : public BramwickUI::FamilyOrbitSource {
public:
    QStringList calls;
    bool answersAtOnce = true;
    std::shared_ptr<Gate> pending;
    BramwickUI::FamilyOrbitModel shown;
    BramwickUI::FamilyOrbitStrings texts;

    BramwickUI::FamilyOrbitModel model() const override { return shown; }
    BramwickUI::FamilyOrbitStrings strings() const override { return texts; }
    void open() override { calls.append(QStringLiteral("open")); }
    void close() override { calls.append(QStringLiteral("close")); }
    QCoro::Task<> refresh() override
    {
        calls.append(QStringLiteral("refresh"));
        if (answersAtOnce)
            co_return;
        // The local copy keeps this gate alive while the coroutine waits, even if a later refresh
        // replaces pending. From then on pending reaches only the newest gate.
        auto gate = pending = std::make_shared<Gate>();
        co_await gate->wait();
    }
    void select(BramwickTokens::FamilyApp app) override
    {
        calls.append(QStringLiteral("select ") + BramwickTokens::rawValue(app));
    }
    void selectLumo() override { calls.append(QStringLiteral("selectLumo")); }
};
