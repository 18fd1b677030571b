// The rewarded gate lives with the ads, a layer down, so the level and mode screens use it too.
#pragma once
#include "services/rewarded_gate.h"
