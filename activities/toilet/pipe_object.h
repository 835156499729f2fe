#pragma once
// One tile of the sewer-pipe puzzle: it turns a quarter turn per tap, locks when it points the
// right way and carries the potato's path through it, which turns with the tile.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/widgets/bezier_curve.h"
#include "modules/input/user_input.h"

namespace Zaridar {

class PipeObject : public engine::Behaviour {
public:
    enum Type { Straight = 0, Bend = 1, Reversed = 2 };
    static constexpr int kDecoy = -1;
    static constexpr const char* kSkins[3] = {"basic", "off", "set"};

    engine::Ref<PipeObject> nextPipe;
    engine::Ref<Morvo::Module::Input::UserInput> input;
    // [0] the pipe, [1] the water inside it.
    std::vector<engine::Ref<engine::skeleton::SkeletonAnimation>> pipe;
    engine::Ref<BezierCurve> bezier;
    int type = Straight;
    int answerIndex = 0;  // -1 decoy; 0-3 quarter turns clockwise; 4-7 a bend travelled in reverse
    int nowIndex = 0;
    engine::Vector3 startPos;
    bool answerCheck = false;
    std::function<void()> act;
    std::function<void()> setTween;
    std::function<void()> killTween;

    // What a turn to `nowIndex` means for a tile.
    struct Verdict {
        bool right = false;
        int type = Straight;     // the tile's type after the check
        bool rearmHint = false;  // a wrong turn that brings the hint back
    };
    static Verdict Judge(int type, int answerIndex, int nowIndex);
    // The start orientation that scrambling gives a tile; never right for a path tile.
    static int Scrambled(int type, int answerIndex);

    void OnClick();
    // Turns to `nowIndex`: at once with time 0 (no check), else animated, then CheckAnswer.
    void RotatePipe(float time);
    void CheckAnswer();
    void SetSkin(int index);
    // "set" also locks the tile.
    void SetPipeSkin(const std::string& name);
    void SetInput(bool on);
    void StopIdleAni();
    void PlayIdleAni();
    void DisappearPipe();
    void SetAnimationSpeed(float scale);
    // The water's flow animation for entering the tile; `onDone` follows its first done loop.
    void SkeletonAni(std::function<void()> onDone = {});
    // The potato's point at share u (0-1) of its way through the tile.
    engine::Vector3 GetPointAt(float u);

    float Angle() const { return -90.0f * static_cast<float>(nowIndex); }
    bool turning() const { return turning_; }

protected:
    void Awake() override;

private:
    bool turning_ = false;
};

}  // namespace Zaridar
