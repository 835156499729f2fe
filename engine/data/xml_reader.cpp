/*
 * Parses XML text with pugixml and hands out light, read-only views of the resulting tree.
 * XmlReader owns the document; an XmlNode holds just a raw pointer into it, which N() turns back
 * into a pugixml handle for the queries here. Call Parse first, take documentElement, then walk
 * down with child, children or childNodes. Nodes must not be used once the reader is destroyed or
 * parses again, since both free the tree they point into.
 */
#include "engine/data/xml_reader.h"

#include <pugixml.hpp>

namespace engine {

pugi::xml_node XmlNode::N() const {
    // pugi::xml_node wraps one internal pointer; rebuild it from the handle we kept.
    return pugi::xml_node(static_cast<pugi::xml_node_struct*>(node_));
}

XmlNode::Type XmlNode::type() const {
    switch (N().type()) {
        case pugi::node_null: return Type::Null;
        case pugi::node_element: return Type::Element;
        case pugi::node_pcdata: return Type::Text;
        case pugi::node_cdata: return Type::CData;
        case pugi::node_comment: return Type::Comment;
        case pugi::node_pi: return Type::ProcessingInstruction;
        default: return Type::Other;
    }
}

std::string XmlNode::name() const {
    switch (type()) {
        case Type::Text: return "#text";
        case Type::CData: return "#cdata-section";
        case Type::Comment: return "#comment";
        default: return N().name();
    }
}

std::string XmlNode::localName() const {
    std::string n = name();
    if (type() != Type::Element) return n;
    // The first colon ends the prefix: "t:confirm" has it at index 1, so substr(2) gives
    // "confirm". A name without a colon comes back whole.
    auto colon = n.find(':');
    return colon == std::string::npos ? n : n.substr(colon + 1);
}

// Document order without recursion: downloaded tables may nest deeper than the stack allows.
static void CollectText(const pugi::xml_node& root, std::string& out) {
    // With a root holding text x, an element b around text y, then text z, the walk takes x, goes
    // down to y, climbs back to b, steps to z and stops at the root, giving "xyz". A null or empty
    // root adds nothing.
    pugi::xml_node c = root.first_child();
    while (c) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
        if (c.type() == pugi::node_element && c.first_child()) {
            c = c.first_child();
            continue;
        }
        while (c != root && !c.next_sibling()) c = c.parent();
        // The climb has reached root, so its subtree is done; stepping to a sibling from here
        // would collect text from outside it.
        if (c == root) break;
        c = c.next_sibling();
    }
}

std::string XmlNode::innerText() const {
    auto n = N();
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) return n.value();
    if (n.type() == pugi::node_comment) return n.value();
    std::string out;
    CollectText(n, out);
    return out;
}

std::string XmlNode::value() const { return N().value(); }

std::string XmlNode::attribute(const std::string& name, const std::string& def) const {
    auto a = N().attribute(name.c_str());
    // The default stands in for a missing attribute only; one that is present but empty gives an
    // empty string.
    return a ? a.value() : def;
}

bool XmlNode::hasAttribute(const std::string& name) const { return static_cast<bool>(N().attribute(name.c_str())); }

std::vector<std::pair<std::string, std::string>> XmlNode::attributes() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (auto a : N().attributes()) out.emplace_back(a.name(), a.value());
    return out;
}

std::vector<XmlNode> XmlNode::childNodes() const {
    std::vector<XmlNode> out;
    for (auto c : N().children()) out.push_back(XmlNode(c.internal_object()));
    return out;
}

std::vector<XmlNode> XmlNode::children(const std::string& name) const {
    std::vector<XmlNode> out;
    for (auto c : N().children())
        if (c.type() == pugi::node_element && (name.empty() || name == c.name()))
            out.push_back(XmlNode(c.internal_object()));
    return out;
}

XmlNode XmlNode::child(const std::string& name) const {
    auto c = N().child(name.c_str());
    return c ? XmlNode(c.internal_object()) : XmlNode();
}

XmlReader::XmlReader() : doc_(std::make_unique<pugi::xml_document>()) {}
XmlReader::~XmlReader() = default;
XmlReader::XmlReader(XmlReader&&) noexcept = default;
XmlReader& XmlReader::operator=(XmlReader&&) noexcept = default;

bool XmlReader::Parse(const std::string& text) {
    doc_->reset();
    error_.clear();
    // No parse_doctype: a DTD is skipped, never read. Escapes and comments are kept.
    unsigned options =
        pugi::parse_cdata | pugi::parse_escapes | pugi::parse_wconv_attribute | pugi::parse_eol | pugi::parse_comments;
    // load_buffer works on its own copy, so the caller's text need not outlive the call.
    auto r = doc_->load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (!r) {
        error_ = std::string(r.description()) + " at offset " + std::to_string(r.offset);
        // A failed parse can leave the part of the tree read before the error; dropping it makes
        // documentElement return a null node.
        doc_->reset();
        return false;
    }
    if (!doc_->document_element()) {
        error_ = "no root element";
        return false;
    }
    return true;
}

XmlNode XmlReader::documentElement() const {
    auto e = doc_->document_element();
    return e ? XmlNode(e.internal_object()) : XmlNode();
}

}  // namespace engine
