/*
 * Sets up the gun and a looping attack animation, then moves the gun bone to the pointer each
 * frame.
 */
#include "game/debug/test_run_and_gun.h"

#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/common/tidlow_common.h"

namespace Zaridar {

void TestRunAndGun::Start() {
    if (!sk) return;
    Top::Common::TidlowCommon::SetSkeletonSlot(sk.get(), "gun", "gun");
    Top::Common::TidlowCommon::SetAnimation(sk.get(), "game02_germ/attack", true);
    if (sk->skeleton()) {
        targetBone = sk->skeleton()->FindBone("gun");
        _boneOwner = sk->skeleton();
    }
}

void TestRunAndGun::Update() {
    // Comparing the owner before touching the bone stops the aiming after a rebuild instead of
    // writing through a stale pointer.
    if (!targetBone || !sk || sk->skeleton() != _boneOwner) return;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const engine::Vector3 world = cam->ScreenToWorldPoint(engine::Input::mousePosition());
    const engine::Vector3 local = sk->transform()->InverseTransformPoint(world);
    // Only x changes sign: a local pointer at (2, 1) puts the bone at (-2, 1).
    targetBone->SetLocalPosition(engine::Vector2(-local.x, local.y));
}

}  // namespace Zaridar
