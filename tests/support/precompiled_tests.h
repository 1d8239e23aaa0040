// The test programs' precompiled headers: the app's set plus Qt Test.
#pragma once

#include "cmake/precompiled.h"

#include <QApplication>
#include <QSignalSpy>
#include <QtTest>
