/*
 * Runs a two-part pipe puzzle in which a potato flows through each path once its tiles are right.
 * SetUp draws a variant for both slots, scrambles the tiles and pre-solves some, then starts the
 * first flow. From there control alternates between play and the Flow coroutine: a solved path
 * leads from CheckFinish to FinishGame, and the callback given to FlowPotato opens the next slot,
 * moves the camera or shows the popup. nowPipe is the shared cursor of these flows, while
 * stageIndex and randStage tell which path is in play.
 */
#include "activities/toilet/game_pipe.h"

#include <fmt/format.h>

#include "activities/toilet/game_pipe_popup.h"
#include "activities/toilet/toilet_common.h"
#include "engine/core/debug.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/platform/analytics.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"
#include "game/data/game_data.h"

namespace Zaridar {

using engine::tween::Ease;
using Top::Common::TidlowCommon;
using namespace Toilet;

namespace {

bool Named(const PipeObject* p, const char* part) { return p && p->gameObject()->name.find(part) != std::string::npos; }

}  // namespace

// Runs once the manager has activated the stage and installed its completion callback.
void GamePipe::Start() { SetUp(); }

void GamePipe::SetUp() {
    GameData* d = GameData::Instance();
    const size_t c = static_cast<size_t>(d->selectChar >= 0 && d->selectChar < 5 ? d->selectChar : 0);
    engine::analytics::LogEvent(fmt::format("session_start_{0}_{1}_minigame", d->charNameUpper[c], d->gameName[0]));
    for (auto& p : ectPipe)
        if (p) p->SetPipeSkin("basic");
    for (int s = 0; s < 2; ++s) {
        // Draws variant 0 or 1; slot and variant share one flat index, so slot 1 with variant 1 is
        // entry 2 * 1 + 1 = 3 of stages and pipeStart.
        randStage[static_cast<size_t>(s)] = engine::Random::Range(0, 2);
        const size_t at = static_cast<size_t>(2 * s + randStage[static_cast<size_t>(s)]);
        if (at >= stages.size() || !stages[at]) {
            engine::Debug::LogError(
                fmt::format("GamePipe: slot {0} has no variant {1}", s, randStage[static_cast<size_t>(s)]));
            continue;
        }
        stages[at]->SetActive(true);
        for (PipeObject* p : Tiles(s)) {
            p->nowIndex = PipeObject::Scrambled(p->type, p->answerIndex);
            p->PlayIdleAni();
            p->RotatePipe(0);
            p->SetInput(false);
        }
    }
    // Has to follow the loop above, which would otherwise scramble the pre-solved tiles again.
    for (int s = 0; s < 2; ++s) PreSolve(s);
    for (int s = 0; s < 2; ++s) {
        for (PipeObject* p : Tiles(s)) {
            p->setTween = Safe(this, [this] { SetTween(); });
            p->killTween = Safe(this, [this] { KillTween(); });
        }
    }
    // The variant of slot 1 is known only after the draw, so the link from aEnd to its entry is
    // made here; the flow into slot 1 follows nextPipe.
    const size_t v1 = static_cast<size_t>(randStage[1]);
    if (v1 < bStart.size() && bStart[v1] && aEnd) {
        bStart[v1]->gameObject()->SetActive(true);
        aEnd->nextPipe = bStart[v1];
    }
    nowPipe = ectPipe.empty() ? engine::Ref<PipeObject>() : ectPipe[0];
    Sfx("toilet_9_potato_in");
    FlowPotato(Safe(this, [this] {
        TidlowCommon::PlaySound("narr_wonly_26");
        StartGame(0);
    }));
}

// Sets up to two random tiles of the path to their answer and locks them. Three tiles are needed
// so that two can be solved with the first left over; a shorter path is logged and gets fewer.
void GamePipe::PreSolve(int slot) {
    std::vector<PipeObject*> path = Path(slot);
    for (PipeObject* p : path) p->act = Safe(this, [this] { CheckFinish(); });
    if (path.size() < 3)
        engine::Debug::LogError(
            fmt::format("GamePipe: the path of slot {0} has {1} tiles; it needs at least 3", slot, path.size()));
    // The first tile is never pre-solved.
    std::vector<PipeObject*> candidates(path.size() > 1 ? path.begin() + 1 : path.end(), path.end());
    for (int i = 0; i < 2 && !candidates.empty(); ++i) {
        const int k = engine::Random::Range(0, static_cast<int>(candidates.size()));
        PipeObject* p = candidates[static_cast<size_t>(k)];
        // Removing the pick keeps it from being drawn twice: a path of 5 tiles has 4 candidates,
        // then 3.
        candidates.erase(candidates.begin() + k);
        if (p->type == PipeObject::Bend && p->answerIndex >= 4) p->type = PipeObject::Reversed;
        p->nowIndex = p->answerIndex;
        p->RotatePipe(0);
        p->SetPipeSkin("set");
        p->SetInput(false);
    }
}

std::vector<PipeObject*> GamePipe::Path(int slot) const {
    std::vector<PipeObject*> out;
    const size_t at = static_cast<size_t>(2 * slot + randStage[static_cast<size_t>(slot)]);
    PipeObject* p = at < pipeStart.size() ? pipeStart[at].get() : nullptr;
    // Bounded: a loop of links in the scene must not hang the stage.
    while (p && !Named(p, "End") && out.size() < 64) {
        out.push_back(p);
        p = p->nextPipe.get();
    }
    return out;
}

// Takes direct children only, in child order, so the result can include tiles that lie off the
// path.
std::vector<PipeObject*> GamePipe::Tiles(int slot) const {
    std::vector<PipeObject*> out;
    const size_t at = static_cast<size_t>(2 * slot + randStage[static_cast<size_t>(slot)]);
    if (at >= stages.size() || !stages[at]) return out;
    engine::Transform* t = stages[at]->transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (auto* p = t->GetChild(i)->gameObject()->GetComponent<PipeObject>()) out.push_back(p);
    return out;
}

void GamePipe::StartGame(int slot) {
    if (slot < 0) return;
    // Tiles with answerCheck already set stay locked.
    for (PipeObject* p : Tiles(slot))
        if (!p->answerCheck) p->SetInput(true);
    SetTween();
    TidlowCommon::SetAnimation(potato.get(), "game01_pipe/idle", true);
    Show(block, false);
    stageIndex = slot;
}

void GamePipe::SetTween() {
    // Dropping a pending timer first restarts the wait and keeps two hints from running at once.
    if (tween.IsActive()) KillTween();
    tween = TidlowCommon::DelayCallback(kHintDelay, Safe(this, [this] { NonTouchTween(); }));
}

void GamePipe::KillTween() {
    if (touchGuide) touchGuide->gameObject()->SetActive(false);
    tween.Kill();
    tween = {};
}

void GamePipe::NonTouchTween() {
    PipeObject* p = GetNonTouchPipe();
    if (!p || !touchGuide) return;
    touchGuide->SetPosition(p->transform()->position());
    touchGuide->gameObject()->SetActive(true);
}

// Walks in path order, so the hint points at the first tile still wrong, counted from the entry.
PipeObject* GamePipe::GetNonTouchPipe() {
    for (PipeObject* p : Path(stageIndex))
        if (!p->answerCheck) return p;
    return nullptr;
}

void GamePipe::CheckFinish() {
    const size_t at = static_cast<size_t>(2 * stageIndex + randStage[static_cast<size_t>(stageIndex)]);
    if (at < pipeStart.size()) CheckAnswer(pipeStart[at].get());
}

// Follows nextPipe while the tiles are right and succeeds when the next is the "End" tile. One
// wrong tile stops the walk: in a path of 4 with tile 2 wrong, tiles 0 and 1 pass and the result
// is false. The guard bounds a looped chain, as in Path.
bool GamePipe::CheckAnswer(PipeObject* first) {
    PipeObject* p = first;
    for (int guard = 0; p && p->answerCheck && guard < 64; ++guard) {
        if (Named(p->nextPipe.get(), "End")) {
            KillTween();
            FinishGame(stageIndex);
            return true;
        }
        p = p->nextPipe.get();
    }
    return false;
}

void GamePipe::FinishGame(int slot) {
    Show(block, true);
    Sfx("toilet_9_pipe_particle");
    if (camera) Effect(8, camera->position());
    // Tiles still unsolved are off the path by now, since CheckAnswer found the whole path right.
    for (PipeObject* p : Tiles(slot))
        if (!p->answerCheck) p->DisappearPipe();
    TidlowCommon::SetSkeletonAnimation(potato.get(), "game01_pipe/happy", false, false, Safe(this, [this, slot] {
                                           // Killed once more, as a tile's setTween may have
                                           // started a new wait during the happy animation.
                                           KillTween();
                                           Sfx("toilet_9_potato_flow");
                                           TidlowCommon::SetAnimation(potato.get(), "game01_pipe/move", true);
                                           const size_t at =
                                               static_cast<size_t>(2 * slot + randStage[static_cast<size_t>(slot)]);
                                           nowPipe = at < pipeStart.size() ? pipeStart[at] : engine::Ref<PipeObject>();
                                           TidlowCommon::PlaySound("narr_wonly_25");
                                           if (slot == 0) {
                                               FlowPotato(Safe(this, [this] { CameraMove(); }));
                                               return;
                                           }
                                           FlowPotato(Safe(this, [this] {
                                               if (!trash.empty() && trash[0]) Effect(9, trash[0]->position());
                                               Show(block, false);
                                               CameraMovePopup(0);
                                           }));
                                       }));
}

void GamePipe::CameraMove() {
    engine::tween::MoveY(camera.get(), kSlot1CameraY, 1).SetEase(Ease::Linear).OnComplete(Safe(this, [this] {
        // Flow leaves nowPipe on the tile it ended at; without this step the potato would run
        // through that tile again.
        nowPipe = nowPipe ? nowPipe->nextPipe : engine::Ref<PipeObject>();
        TidlowCommon::PlaySound("narr_wonly_25");
        FlowPotato(Safe(this, [this] { StartGame(1); }));
    }));
}

void GamePipe::CameraMovePopup(int index) {
    if (index < 0 || index >= static_cast<int>(popupGame.size()) || !popupGame[static_cast<size_t>(index)]) {
        engine::Debug::LogError(fmt::format("GamePipe: no clogged-pipe popup {0}", index));
        return;
    }
    engine::Ref<GamePipePopup> pop = popupGame[static_cast<size_t>(index)];
    pop->Init(Safe(this, [this, pop] {
        Sfx("toilet_10_flow");
        Show(block, true);
        if (pop) pop->gameObject()->SetActive(false);
        nowPipe = nowPipe ? nowPipe->nextPipe : engine::Ref<PipeObject>();
        TidlowCommon::PlaySound("narr_wonly_25");
        FlowPotato();
        // The fade is timed from the start of this flow, not from its end, so FlowPotato gets no
        // continuation.
        TidlowCommon::DelayCallback(1, Safe(this, [this] {
                                        TidlowCommon::AdFadeInWithWhite(
                                            Safe(this,
                                                 [this] {
                                                     SwapBackground(changeBackground);
                                                     // Undoes the shift of CameraMove but keeps z, the
                                                     // camera's depth.
                                                     if (camera) camera->SetPosition({0, 0, camera->position().z});
                                                     Finish(nullptr);
                                                 }),
                                            0.8f);
                                    }));
    }));
}

void GamePipe::FlowPotato(std::function<void()> then) {
    // A missing pipe is logged, but the continuation still runs, so the stage moves on.
    if (!nowPipe) {
        engine::Debug::LogError("GamePipe: no pipe to flow from");
        if (then) then();
        return;
    }
    StartCoroutine(Flow(std::move(then)));
}

void GamePipe::EnterTile(PipeObject* p) {
    p->SetAnimationSpeed(radio);
    engine::Ref<PipeObject> ref(p);
    // Shared through a pointer so that copies of the callback see the same flag; only the first
    // call resets the speed.
    auto once = std::make_shared<bool>(false);
    p->SkeletonAni([ref, once] {
        if (*once || !ref) return;
        *once = true;
        ref->SetAnimationSpeed(1);
    });
}

// One flow run: the potato moves through each tile in 0.6 / radio s, step by fixed step.
engine::Routine GamePipe::Flow(std::function<void()> then) {
    flowing_ = true;
    // The default radio of 3 gives 0.6 / 3 = 0.2 s; radio must be above zero.
    const float perTile = 0.6f / radio;
    engine::Transform* pt = potato ? potato->transform() : nullptr;
    if (pt) {
        engine::tween::Tweening::KillTarget(pt);
        engine::tween::LocalRotate(pt, {0, 0, -360}, 1, engine::tween::RotateMode::FastBeyond360)
            .SetEase(Ease::Linear)
            .SetLoops(-1);
    }
    TidlowCommon::SetAnimation(potato.get(), "game01_pipe/move", true);
    EnterTile(nowPipe.get());
    float timer = 0;
    while (nowPipe) {
        co_await engine::WaitForFixedUpdate{};
        // Fetched again after the wait, because the tile may be gone by then.
        PipeObject* p = nowPipe.get();
        if (!p) break;
        timer = std::min(timer + engine::Time::fixedDeltaTime, perTile);
        // Ten steps of 0.02 fill 0.2 s: float sums fall short by a rounding error, which
        // must not cost an eleventh step.
        if (perTile - timer < 1e-4f) timer = perTile;
        if (pt) pt->SetPosition(p->GetPointAt(timer / perTile));
        // A "Stop" tile ends the run even when it has a nextPipe, which lets a later FlowPotato
        // continue from there.
        const bool last = !p->nextPipe || Named(p, "Stop");
        if (timer < perTile) continue;
        // Leaves before nowPipe advances: CameraMove and CameraMovePopup take the next tile from
        // where it stands.
        if (last) break;
        nowPipe = p->nextPipe;
        EnterTile(nowPipe.get());
        timer = 0;
    }
    if (pt) {
        engine::tween::Tweening::KillTarget(pt);
        engine::tween::LocalRotate(pt, {0, 0, -360}, 4, engine::tween::RotateMode::FastBeyond360);
    }
    // Cleared before the continuation runs, as that may start the next flow, which sets it again.
    flowing_ = false;
    if (then) then();
}

void GamePipe::SetPipe() {
    for (auto& p : pipes) {
        if (!p) continue;
        int r = 0, c = 0;
        // The name holds row and column: "2,3" goes to x 4.62, y -3.08, since rows run downwards.
        // Names that do not parse keep their place.
        if (std::sscanf(p->gameObject()->name.c_str(), "%d,%d", &r, &c) == 2)
            p->transform()->SetLocalPosition({1.54f * static_cast<float>(c), -1.54f * static_cast<float>(r), 0});
    }
}

}  // namespace Zaridar
