#pragma once
// A frame header that breaks the rule: it includes the tutorial's director.
#include "platform/scene.h"
#include "tutorial/director.h"
