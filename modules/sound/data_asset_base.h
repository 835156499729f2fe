#pragma once
// Base of editor-made data assets that can be filled from JSON; the running game fills none.
#include <string>

namespace Morvo::Module::Sound {

class DataAssetBase {
public:
    virtual ~DataAssetBase() = default;
    virtual void Init(const std::string& /*json*/) {}

protected:
    // The editor's store of the asset; nothing to do in the built game.
    void SaveOnlyEditor() {}
};

}  // namespace Morvo::Module::Sound
