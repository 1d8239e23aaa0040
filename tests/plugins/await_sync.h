#pragma once
// Moved to support/, shared by every test folder.

#include "support/await_sync.h"
