/*
 * Reads an XML table in steps that can each stop it: Parse checks the syntax, Entries checks the
 * root and ReadXmlToDicString copies the nodes. The templates in the header share the helpers, so
 * a change to them affects every reader.
 */
#include "modules/localize/xml_manager.h"

namespace Morvo::Module::Localize {

bool XmlManager::Parse(const engine::TextAsset& asset, engine::XmlReader& reader) {
    if (reader.Parse(asset.text())) return true;
    engine::Debug::LogError("XmlManager: \"" + asset.name() + "\" is not well-formed XML: " + reader.error());
    return false;
}

bool XmlManager::Entries(const engine::TextAsset& asset, const engine::XmlReader& reader,
                         std::vector<engine::XmlNode>& out) {
    auto root = reader.documentElement();
    // Validity is tested first, so a missing root is never asked for its name.
    if (!root.valid() || root.name() != "data") {
        engine::Debug::LogError("XmlManager: \"" + asset.name() + "\" has no root element named data");
        return false;
    }
    out = root.childNodes();
    return true;
}

void XmlManager::RepeatedKey(const engine::TextAsset& asset, const std::string& key) {
    engine::Debug::LogError("XmlManager: \"" + asset.name() + "\" repeats the key " + key + "; the first is kept");
}

bool XmlManager::ReadXmlToDicString(const engine::TextAsset& asset, std::shared_ptr<StringDict>& dataDict) {
    engine::XmlReader reader;
    if (!Parse(asset, reader)) return false;
    engine::Debug::Log(asset.text());
    dataDict = std::make_shared<StringDict>();
    std::vector<engine::XmlNode> nodes;
    if (!Entries(asset, reader, nodes)) return false;
    bool whole = true;
    for (auto& node : nodes) {
        // emplace does not overwrite: two nodes named a with texts 1 and 2 leave 1 in the map, and
        // the loop goes on with the result now false.
        if (!dataDict->emplace(node.localName(), node.innerText()).second) {
            RepeatedKey(asset, node.localName());
            whole = false;
        }
    }
    return whole;
}

}  // namespace Morvo::Module::Localize
