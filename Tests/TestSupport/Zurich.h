#pragma once

#include <QTimeZone>

// The zone the day tests live in.
namespace {

const QTimeZone zurich("Europe/Zurich");

} // namespace
