// XML text tables: the reader and the key-to-text map the language bundle's table becomes.
#include "engine/data/xml_reader.h"
#include "fuzz/fuzz_common.h"
#include "modules/localize/xml_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zaridar_fuzz::Init();
    engine::TextAsset asset("pimsel_text", zaridar_fuzz::Text(data, size));
    std::shared_ptr<Morvo::Module::Localize::XmlManager::StringDict> dict;
    Morvo::Module::Localize::XmlManager::ReadXmlToDicString(asset, dict);
    engine::Debug::Clear();
    return 0;
}
