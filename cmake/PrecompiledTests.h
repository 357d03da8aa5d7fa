#pragma once
// What every test binary includes, on top of the libraries' precompiled header.
#include <QCoro/QCoroTask>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
