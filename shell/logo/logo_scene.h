#pragma once
// The first scene's controller: starts analytics, asks the native part for the intro video and
// moves on to the splash when the video has ended. Off a device the bridge reports the end
// after the video's length; the fallback time-out keeps a silent native part from holding the
// game on the logo for good.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"

namespace Morvo::Module::CommonScene {

class LogoScene : public engine::Behaviour {
public:
    std::string nextScene;
    // Seconds from the first frame after which the logo moves on without an end report.
    float fallbackSeconds = 10.0f;

    void OnIntroVideoFinish();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    engine::Routine CFallback();
    int _listener = -1;
    bool _finished = false;
};

}  // namespace Morvo::Module::CommonScene
