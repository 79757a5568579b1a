#pragma once
// The whole JSON type behind AuthoredJson, for the files that build dump values themselves (a
// Shown function returning AuthoredJson). authoring.h only declares the type, so the many files that
// just declare fields do not compile the JSON library.
#include <nlohmann/json.hpp>

#include "platform/authoring.h"
