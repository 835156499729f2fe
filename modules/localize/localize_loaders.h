#pragma once
// Resource loaders the localisation module reads with: the default texts, fonts
// (".font.json": {"file": "<font file>"}) and textures (".png"). A loader the engine already
// has for fonts or textures is kept.
namespace Morvo::Module::Localize {

void EnsureLocalizeLoaders();

}  // namespace Morvo::Module::Localize
