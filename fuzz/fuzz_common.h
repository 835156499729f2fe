#pragma once
// Shared set-up of the fuzz targets: the engine's services installed once, the log quiet and
// kept nowhere, content from ZARIDAR_CONTENT and a private data folder.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/engine.h"

namespace zaridar_fuzz {

inline void Init() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::Debug::SetEcho(false);
    engine::InstallSystems();
    engine::ResetEngine();
    const char* content = std::getenv("ZARIDAR_CONTENT");
    engine::Application::contentPath = content ? content : "content";
    char tmpl[] = "/tmp/zaridar-fuzz-XXXXXX";
    const char* dir = mkdtemp(tmpl);
    engine::Application::persistentDataPath = dir ? dir : "/tmp";
    engine::Application::streamingAssetsPath = engine::Application::persistentDataPath;
}

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace zaridar_fuzz
