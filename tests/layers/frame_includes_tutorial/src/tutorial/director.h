#pragma once
// The tutorial header the frame header above may not include.
#include "frame/wiring.h"
