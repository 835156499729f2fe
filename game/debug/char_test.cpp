/*
 * Shows one character's figures side by side and plays test animations on them. Init activates the
 * selected parent, hides the others and starts the idle loops. OnButton either selects a character
 * and runs Init again, or plays the second animation set once and returns each figure to its idle
 * loop. canAni blocks further plays in between.
 */
#include "game/debug/char_test.h"

#include "engine/core/transform.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/common/tidlow_common.h"

namespace Zaridar {

using engine::skeleton::SkeletonAnimation;

namespace {

// Figure i of a parent: its i-th child's skeleton (at most one per animation name).
std::vector<SkeletonAnimation*> Figures(engine::GameObject* parent, size_t max) {
    std::vector<SkeletonAnimation*> out;
    if (!parent) return out;
    engine::Transform* t = parent->transform();
    for (int i = 0; i < t->childCount() && out.size() < max; ++i)
        out.push_back(t->GetChild(i)->gameObject()->GetComponent<SkeletonAnimation>());
    // A child without a skeleton leaves a null entry, which keeps figure i in line with animation
    // name i. Callers skip the nulls.
    return out;
}

}  // namespace

void CharTest::Start() { Init(); }

void CharTest::Init() {
    canAni = true;
    for (size_t p = 0; p < charParent.size(); ++p)
        if (charParent[p]) charParent[p]->SetActive(static_cast<int>(p) == select);
    if (select < 0 || select >= static_cast<int>(charParent.size()) || !charParent[static_cast<size_t>(select)]) return;
    auto figures = Figures(charParent[static_cast<size_t>(select)].get(), aniName0.size());
    for (size_t i = 0; i < figures.size(); ++i) {
        if (!figures[i]) continue;
        // Figures stand 3 units apart, at x = 0, 3, 6 and so on.
        figures[i]->transform()->SetLocalPosition({3.0f * static_cast<float>(i), 0, 0});
        Top::Common::TidlowCommon::SetAnimation(figures[i], aniName0[i], true);
    }
}

void CharTest::OnButton(int index) {
    // Indexes below 5 choose a character, and the rest all trigger the same animation.
    if (index < 5) {
        select = index;
        Init();
        return;
    }
    if (!canAni) return;
    canAni = false;
    if (select < 0 || select >= static_cast<int>(charParent.size()) || !charParent[static_cast<size_t>(select)]) return;
    auto figures = Figures(charParent[static_cast<size_t>(select)].get(), aniName1.size());
    engine::Ref<CharTest> self(this);
    for (size_t i = 0; i < figures.size(); ++i) {
        SkeletonAnimation* sk = figures[i];
        if (!sk) continue;
        // The callback runs when the animation ends, by which time this object or the figure may
        // be gone. The Refs let it notice, and idle is copied for the same reason.
        engine::Ref<SkeletonAnimation> skRef(sk);
        const std::string idle = aniName0[i];
        Top::Common::TidlowCommon::SetSkeletonAnimation(sk, aniName1[i], false, true, [self, skRef, idle] {
            if (!self || !skRef) return;
            // The first figure to finish already allows the next play, even if others are still
            // moving.
            self->canAni = true;
            Top::Common::TidlowCommon::SetAnimation(skRef.get(), idle, true);
        });
    }
}

}  // namespace Zaridar
