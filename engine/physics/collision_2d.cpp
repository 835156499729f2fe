/*
 * Finds the object or transform behind a contact or ray hit through its collider, giving null when
 * there is none, as after a ray that missed.
 */
#include "engine/physics/collision_2d.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"

namespace engine {

GameObject* Collision2D::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* Collision2D::transform() const { return collider ? collider->transform() : nullptr; }
Transform* RaycastHit2D::transform() const { return collider ? collider->transform() : nullptr; }

}  // namespace engine
