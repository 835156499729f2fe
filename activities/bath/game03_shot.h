#pragma once
// A water shot of the water-gun game: a ship stops it; a toy it meets spins away from it and
// is pushed up, and the shot flies on.
#include "engine/core/behaviour.h"

namespace Zaridar {

class Game03Shot : public engine::Behaviour {
protected:
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace Zaridar
