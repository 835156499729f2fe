/*
 * Checks file access that refuses symbolic links: inspecting, reading, writing and copying paths
 * in the harness's data folder. Links and a FIFO are planted where a file would belong, and the
 * tests then confirm both the refusal and that nothing on disk changed. Successful writes go
 * through a temporary file, which must not be left behind.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/core/application.h"
#include "engine/platform/no_follow_file.h"
#include "engine/testing/harness.h"

namespace {
namespace fs = std::filesystem;
using engine::NoFollowFile;

class NoFollowFileTest : public engine::testing::EngineTest {
protected:
    std::string dir() { return h.dataDir(); }
    // Uses an ordinary stream, which follows links and does not depend on the class under test. A
    // missing file reads as an empty string.
    std::string ReadPlain(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

// A link where a file belongs reads as absent and is never written through or replaced,
// whatever it points at.
TEST_F(NoFollowFileTest, LinksAreAbsentForReadsAndRefusedForWrites) {
    const std::string secret = dir() + "/secret.txt";
    std::ofstream(secret) << "private";
    fs::create_directories(dir() + "/folder");
    struct Case {
        const char* name;
        std::string target;
    } cases[] = {{"to-a-file", secret}, {"dangling", dir() + "/nothing-here"}, {"to-a-folder", dir() + "/folder"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string link = dir() + "/" + c.name;
        fs::create_symlink(c.target, link);
        // Clearing the log in each round makes the message checked at the end come from this
        // round's link.
        h.ClearLog();
        EXPECT_EQ(NoFollowFile::Inspect(link), NoFollowFile::Kind::Link);
        EXPECT_FALSE(NoFollowFile::IsRegular(link));
        EXPECT_FALSE(NoFollowFile::Read(link));
        std::string error;
        EXPECT_FALSE(NoFollowFile::WriteWhole(link, "overwritten", &error));
        EXPECT_NE(error.find("symbolic link"), std::string::npos) << error;
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link), c.target);
        EXPECT_FALSE(NoFollowFile::Copy(link, dir() + "/copy-" + c.name));
        // A refused copy must not leave an empty or partial destination behind.
        EXPECT_FALSE(fs::exists(dir() + "/copy-" + c.name));
        EXPECT_TRUE(h.HasLogContaining("File: " + link + " is a symbolic link; treated as absent"));
    }
    EXPECT_EQ(ReadPlain(secret), "private");
    // Writing through the dangling link would have created its target, so the absence of that file
    // shows the write stopped at the link.
    EXPECT_FALSE(fs::exists(dir() + "/nothing-here"));
}

TEST_F(NoFollowFileTest, WritesGoThroughAFreshTemporaryFile) {
    const std::string file = dir() + "/cache/icon.png";
    const std::string secret = dir() + "/secret.txt";
    std::ofstream(secret) << "private";
    fs::create_directories(dir() + "/cache");
    // If the write used the fixed name "icon.png.tmp" and followed it, the text would land in
    // secret.txt.
    fs::create_symlink(secret, file + ".tmp");  // the name a temporary file once had
    ASSERT_TRUE(NoFollowFile::WriteWhole(file, "one"));
    // The second write covers replacing a regular file that already exists.
    ASSERT_TRUE(NoFollowFile::WriteWhole(file, "two"));
    EXPECT_EQ(NoFollowFile::Read(file), "two");
    EXPECT_EQ(ReadPlain(secret), "private");
    int entries = 0;
    for (auto& e : fs::directory_iterator(dir() + "/cache")) ++entries, (void)e;
    EXPECT_EQ(entries, 2);  // the file and the planted link: no temporary file left behind

    // A FIFO is not a regular file and must not hang the reader.
    ASSERT_EQ(mkfifo((dir() + "/fifo").c_str(), 0600), 0);
    // A plain blocking open of a FIFO for reading waits until some process opens it for writing,
    // and here none does. The reader must therefore detect the file type without such an open.
    EXPECT_FALSE(NoFollowFile::Read(dir() + "/fifo"));
    EXPECT_FALSE(NoFollowFile::IsRegular(dir() + "/fifo"));
}

}  // namespace
