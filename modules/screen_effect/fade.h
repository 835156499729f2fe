#pragma once
// The full-screen colour overlay the fades run on.
#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/completion.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/ui/image.h"

namespace Morvo::Module::ScreenEffect {

class Fade : public engine::Behaviour {
public:
    // Red, green and blue at once; the overlay keeps its alpha (the given alpha is ignored).
    void SetColor(engine::Color color);
    void SetAlpha(float alpha);
    // Tweens the alpha from its current value to fadeValue; the tween carries no id, so a
    // global kill reaches it. The completion ends with the tween (killed with it), or at once
    // when there is no image.
    engine::Completion Change(float fadeValue, float fadeDuration, engine::tween::Ease easeType,
                              std::function<void()> endCallback = {});

    engine::ui::Image* image() const { return _image.get(); }

protected:
    void Awake() override;

private:
    engine::Ref<engine::ui::Image> _image;
};

}  // namespace Morvo::Module::ScreenEffect
