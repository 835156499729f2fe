#pragma once
// Readers that turn an XML text asset rooted at <data> into a key-to-text map, a keyed map of
// records or a list of records. Each child node of the root is one entry, in document order.
//
// The new map (or list) is handed to the caller before any entry is read, so a read that stops
// part-way leaves the entries read so far. Text that is not well-formed XML leaves the caller's
// map untouched; a root other than <data> yields an empty one. Both are logged as errors. A
// repeated key keeps its first text and is logged.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/text_asset.h"
#include "engine/core/debug.h"
#include "engine/data/xml_reader.h"

namespace Morvo::Module::Localize {

// A record read from the attributes of one XML node.
class IXmlReadableData {
public:
    using Attributes = std::vector<std::pair<std::string, std::string>>;
    virtual ~IXmlReadableData() = default;
    virtual void Initialize(const Attributes& attributes) = 0;
};

class XmlManager {
public:
    using StringDict = std::map<std::string, std::string>;

    // Keys are the nodes' local names, values their inner text. The whole text is logged.
    // Returns whether every entry was read.
    static bool ReadXmlToDicString(const engine::TextAsset& asset, std::shared_ptr<StringDict>& dataDict);

    // Records keyed by the nodes' qualified names. The whole text is logged.
    template <typename T>
    static bool ReadXmlToDic(const engine::TextAsset& asset, std::shared_ptr<std::map<std::string, T>>& dataDict) {
        static_assert(std::is_base_of_v<IXmlReadableData, T>);
        engine::XmlReader reader;
        if (!Parse(asset, reader)) return false;
        engine::Debug::Log(asset.text());
        dataDict = std::make_shared<std::map<std::string, T>>();
        std::vector<engine::XmlNode> nodes;
        if (!Entries(asset, reader, nodes)) return false;
        bool whole = true;
        for (auto& node : nodes) {
            T record;
            record.Initialize(node.attributes());
            if (!dataDict->emplace(node.name(), std::move(record)).second) {
                RepeatedKey(asset, node.name());
                whole = false;
            }
        }
        return whole;
    }

    // Records in document order, repeated names included.
    template <typename T>
    static bool ReadXmlToList(const engine::TextAsset& asset, std::shared_ptr<std::vector<T>>& dataList) {
        static_assert(std::is_base_of_v<IXmlReadableData, T>);
        engine::XmlReader reader;
        if (!Parse(asset, reader)) return false;
        dataList = std::make_shared<std::vector<T>>();
        std::vector<engine::XmlNode> nodes;
        if (!Entries(asset, reader, nodes)) return false;
        for (auto& node : nodes) {
            T record;
            record.Initialize(node.attributes());
            dataList->push_back(std::move(record));
        }
        return true;
    }

private:
    static bool Parse(const engine::TextAsset& asset, engine::XmlReader& reader);
    // The child nodes of the <data> root; false (logged) for another root.
    static bool Entries(const engine::TextAsset& asset, const engine::XmlReader& reader,
                        std::vector<engine::XmlNode>& out);
    static void RepeatedKey(const engine::TextAsset& asset, const std::string& key);
};

}  // namespace Morvo::Module::Localize
