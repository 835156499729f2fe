#pragma once
// Marker component of the ads build; it holds nothing and does nothing.
#include "engine/core/behaviour.h"

class AdsBuild : public engine::Behaviour {};
