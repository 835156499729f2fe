/*
 * Builds a POST body by joining the stored pairs in order, with each name and value escaped first
 * so that an "&" or "=" inside the data cannot pass for a separator.
 */
#include "engine/net/www_form.h"

namespace engine {

std::string WWWForm::EscapeComponent(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size() * 3);
    // Unsigned, so bytes from 0x80 up give a table index of 8 to 15, not a negative one; 0xC3
    // becomes "%C3".
    for (unsigned char c : s) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '*') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string WWWForm::Encode() const {
    std::string out;
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (i) out += '&';
        out += EscapeComponent(fields_[i].first);
        out += '=';
        out += EscapeComponent(fields_[i].second);
    }
    return out;
}

}  // namespace engine
