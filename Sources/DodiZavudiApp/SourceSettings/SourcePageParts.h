#pragma once

#include "BramwickUI/Family/FamilyControls.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

#include <functional>

namespace BramwickUI {
class Disclosure;
}

namespace DodiZavudiKit {
class SettingsStore;
}

namespace DodiZavudiApp {

class SettingsLabel;

// The small pieces every source page is made of.
namespace SourcePageParts {

// Calls refresh whenever a store value the source pages read changes.
void follow(DodiZavudiKit::SettingsStore& store, QWidget* page, std::function<void()> refresh);

// A horizontal row, centred vertically with the default spacing; a null item is a flexible space.
QWidget* row(const QList<QWidget*>& items);

// Items side by side that move to the next line where the page is narrow.
QWidget* flowRow(const QList<QWidget*>& items);

// Each click starts the store operation as a task of its own; the click returns at once.
void startsOnClick(BramwickUI::ClickableControl* control, std::function<QCoro::Task<>()> operation);

// A capsule button named for the tests and for accessibility; primary is the prominent style.
BramwickUI::CapsuleButtonStyle* button(const QString& title, BramwickUI::CapsuleKind kind, const char* name);

// A disclosure group of a form: its title in the primary text colour over the content, closed
// unless open is given.
BramwickUI::Disclosure* disclosure(const QString& title, QWidget* content, bool open, const char* name);

// Plain body text, optionally selectable.
SettingsLabel* plainText(const QString& text, bool selectable = false);

// The texts of the keys prefix + 1, prefix + 2, … prefix + count.
QStringList numberedTexts(const DodiZavudiKit::SettingsStore& store, const QString& prefix, int count);

// A row of a form section shows and hides together with its padding and its hairline.
void setRowShown(QWidget* row, bool shown);

} // namespace SourcePageParts

} // namespace DodiZavudiApp
