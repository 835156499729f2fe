/*
 * Parses JSON text without throwing and shortens text for error messages.
 */
#include "engine/data/json_utility.h"

namespace engine {

std::optional<nlohmann::json> JsonUtility::ParseTree(const std::string& text) {
    auto tree = nlohmann::json::parse(text, nullptr, false);
    // With exceptions off, nlohmann marks unparsable text as discarded.
    if (tree.is_discarded()) return std::nullopt;
    return tree;
}

std::string JsonUtility::Excerpt(const std::string& text) {
    if (text.empty()) return "(empty)";
    constexpr size_t kMax = 80;
    return text.size() <= kMax ? text : text.substr(0, kMax) + "...";
}

}  // namespace engine
