#pragma once
// A read-only XML document on pugixml. Document type declarations are neither kept nor
// processed, so no external entity is ever fetched or expanded; the predefined entities and
// character references are decoded. Whitespace-only text between elements is dropped.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

namespace engine {

class XmlNode {
public:
    enum class Type { Null, Element, Text, CData, Comment, ProcessingInstruction, Other };
    XmlNode() = default;

    bool valid() const { return node_ != nullptr; }
    Type type() const;
    // Qualified name for elements ("t:confirm"); "#text", "#cdata-section", "#comment" otherwise.
    std::string name() const;
    // The name without a namespace prefix.
    std::string localName() const;
    // All text inside, markup removed, references decoded (comments are not text).
    std::string innerText() const;
    // Text of a text, CDATA or comment node.
    std::string value() const;

    std::string attribute(const std::string& name, const std::string& def = "") const;
    bool hasAttribute(const std::string& name) const;
    // Attributes in document order.
    std::vector<std::pair<std::string, std::string>> attributes() const;

    // Every child node in document order: elements, text, comments.
    std::vector<XmlNode> childNodes() const;
    // Child elements only, optionally only those with this qualified name.
    std::vector<XmlNode> children(const std::string& name = "") const;
    XmlNode child(const std::string& name) const;

private:
    friend class XmlReader;
    explicit XmlNode(void* n) : node_(n) {}
    pugi::xml_node N() const;
    void* node_ = nullptr;  // pugi's node handle (internal pointer)
};

class XmlReader {
public:
    XmlReader();
    ~XmlReader();
    XmlReader(XmlReader&&) noexcept;
    XmlReader& operator=(XmlReader&&) noexcept;

    // False, with the reason in error(), for text that is not well-formed XML.
    bool Parse(const std::string& text);
    const std::string& error() const { return error_; }
    // The root element (null node before a successful parse).
    XmlNode documentElement() const;

private:
    std::unique_ptr<pugi::xml_document> doc_;
    std::string error_;
};

}  // namespace engine
