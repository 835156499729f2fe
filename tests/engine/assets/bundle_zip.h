#pragma once
// Writes a zip file of named entries for bundle tests.
#include <zip.h>

#include <map>
#include <string>

namespace engine_test {

inline bool WriteZip(const std::string& path, const std::map<std::string, std::string>& entries) {
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) return false;
    for (auto& [name, bytes] : entries) {
        zip_source_t* s = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
        if (!s || zip_file_add(z, name.c_str(), s, ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(s);
            zip_discard(z);
            return false;
        }
    }
    return zip_close(z) == 0;
}

// The bytes of a zip of one entry whose directory lies about the entry's uncompressed size
// (both headers say declaredSize), as a damaged download would. stored: no compression.
inline std::string ZipDeclaring(const std::string& name, const std::string& bytes, uint32_t declaredSize, bool stored) {
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &err);
    zip_source_keep(out);
    zip_t* z = zip_open_from_source(out, ZIP_TRUNCATE, &err);
    zip_source_t* s = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
    zip_int64_t i = zip_file_add(z, name.c_str(), s, ZIP_FL_OVERWRITE);
    zip_set_file_compression(z, static_cast<zip_uint64_t>(i), stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    zip_close(z);
    zip_stat_t st;
    zip_source_stat(out, &st);
    std::string zip(static_cast<size_t>(st.size), '\0');
    zip_source_open(out);
    zip_source_read(out, zip.data(), st.size);
    zip_source_close(out);
    zip_source_free(out);
    zip_error_fini(&err);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int k = 0; k < 4; ++k) zip[at + static_cast<size_t>(k)] = static_cast<char>((v >> (8 * k)) & 0xff);
    };
    // Local header: size at 22; central directory header: size at 24.
    if (zip.compare(0, 4, "PK\x03\x04") == 0) put32(22, declaredSize);
    for (size_t at = zip.find("PK\x01\x02"); at != std::string::npos; at = zip.find("PK\x01\x02", at + 4))
        put32(at + 24, declaredSize);
    return zip;
}

}  // namespace engine_test
