// Sound sheets: numbered clip ranges, the key index, built-in clips and the sheets of content.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/json_utility.h"
#include "engine/testing/harness.h"
#include "modules/localize/localize_resource_manager.h"
#include "modules/sound/sound_source_data.h"
#include "modules/sound/sound_util.h"

namespace {

using namespace Morvo::Module::Sound;
using engine::LogType;

class SoundSheetTest : public engine::testing::EngineTest {};

// Builds one sheet row with only the key, file name and localize flag set; the other fields keep
// their defaults. The shared pointer lets a test hold on to the row after adding it and check that
// same object later.
std::shared_ptr<SoundSource> Row(const std::string& key, const std::string& fileName = "x", bool localize = false) {
    auto s = std::make_shared<SoundSource>();
    s->key = key;
    s->fileName = fileName;
    s->localize = localize;
    return s;
}

TEST_F(SoundSheetTest, NumberedRangesNameTheirClips) {
    struct Case {
        std::string fileName;
        std::vector<std::string> names;
    };
    // Numbers are padded to at least two digits, so tap_1~3 starts at tap_01, while line_007~011
    // keeps three. Counting carries into a new digit without extra padding: line_098~101 passes
    // from line_099 to line_100. A range that runs backwards, such as pop_05~03, gives an empty
    // list.
    const std::vector<Case> cases = {
        {"cheer_01~03", {"cheer_01", "cheer_02", "cheer_03"}},
        {"line_007~011", {"line_007", "line_008", "line_009", "line_010", "line_011"}},
        {"tap_1~3", {"tap_01", "tap_02", "tap_03"}},
        {"pop_08~12", {"pop_08", "pop_09", "pop_10", "pop_11", "pop_12"}},
        {"pop_05~03", {}},
        {"line_098~101", {"line_098", "line_099", "line_100", "line_101"}},
        {"a_b_1~2~9", {"a_b_01", "a_b_02"}},  // the end number stops at the next tilde
        {"voice.ogg", {"voice.ogg"}},         // a name is asked for as written
    };
    for (auto& c : cases) EXPECT_EQ(Util::GetClipNames(c.fileName), c.names) << c.fileName;

    // Ranges that cannot be read give no names and say why.
    for (const char* bad : {"cheer01~03", "cheer_x1~03", "cheer_01~", "cheer_1~99999"}) {
        // Cleared for each string, so that the message found below belongs to this range and not
        // to an earlier one.
        h.ClearLog();
        EXPECT_TRUE(Util::GetClipNames(bad).empty()) << bad;
        EXPECT_TRUE(h.HasLogContaining("Sound clip range cannot be read")) << bad;
    }
}

TEST_F(SoundSheetTest, FirstRowOfAKeyWinsAndEachInitLogsTheDuplicateOnce) {
    SoundSourceData sheet;
    // Kept in a variable because the lookup below is compared by address: it must return this very
    // row, not merely one with the same key.
    auto first = Row("jump", "first");
    sheet.Add(first);
    sheet.Add(Row("jump", "second"));
    sheet.Add(Row("Jump", "upper"));

    // The first lookup builds the index.
    EXPECT_EQ(sheet.GetSoundSourceByKey("jump"), first.get());
    // Keys are case sensitive, so "Jump" is a key of its own and not a third duplicate of "jump".
    EXPECT_EQ(sheet.GetSoundSourceByKey("Jump")->fileName, "upper");
    EXPECT_EQ(sheet.GetSoundSourceByKey("none"), nullptr);
    // Three lookups have run by now, yet the message stands once: the index is built on the first
    // and reused by the others.
    EXPECT_EQ(h.CountLog("중복키가 사용되었습니다. jump"), 1);
    sheet.Init();
    // The log is not cleared in between, so the count adds up: one from the first lookup and one
    // from this explicit Init.
    EXPECT_EQ(h.CountLog("중복키가 사용되었습니다. jump"), 2);
    // Three rows give two index entries, since the second "jump" row is left out.
    EXPECT_EQ(sheet.GetSoundSourcesDic().size(), 2u);
    // The exchange form keeps the duplicate.
    EXPECT_EQ(sheet.ToSoundSheet().datas.size(), 3u);
}

TEST_F(SoundSheetTest, LocalisedRowsTakeTheirClipsFromTheBundleAtInit) {
    SoundSourceData sheet;
    auto localized = Row("hello", "nar_greeting", true);
    // A clip already on the row shows that Init replaces the list of a localised row; with no
    // bundle to take clips from, the row ends up empty instead of keeping this one.
    localized->clips = {engine::AudioClip::Create("stale", 1)};
    auto plain = Row("plain");
    plain->clips = {engine::AudioClip::Create("kept", 1)};
    sheet.Add(localized);
    sheet.Add(plain);
    Morvo::Module::Localize::LocalizeResourceManager::Instance();  // no bundle loaded
    sheet.Init();
    EXPECT_TRUE(localized->clips.empty());
    // Asserted rather than expected, because the next line reads element 0.
    ASSERT_EQ(plain->clips.size(), 1u);
    EXPECT_EQ(plain->clips[0]->name, "kept");
}

TEST_F(SoundSheetTest, BuiltInClipsFollowTheFolderAndSkipMissingNumbers) {
    // sample_pop_03 does not exist; the folder gets its "/" added.
    auto clips = Util::LoadBuiltInClips("Sound/Effect", "sample_pop_01~03");
    // The range expands to three names and two of them load. A gap shortens the list and leaves no
    // null entry behind.
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0]->name, "sample_pop_01");
    EXPECT_EQ(clips[1]->name, "sample_pop_02");
    EXPECT_FLOAT_EQ(clips[1]->length, 0.4f);
    // Here the folder already ends in a slash, and a single name that does not exist gives an
    // empty list.
    EXPECT_TRUE(Util::LoadBuiltInClips("Sound/Effect/", "sample_pop_09").empty());
}

TEST_F(SoundSheetTest, FileNamesThatCouldLeaveTheResourcesAreRefused) {
    // The name with a zero byte is built with an explicit length of 3; from a plain literal the
    // string would end at the zero byte and hold just "a".
    const std::vector<std::string> bad = {"../audio/clips",       "/etc/passwd", "a\\b", "c:x",
                                          std::string("a\0b", 3), "ok/../../x"};
    for (auto& name : bad) {
        h.ClearLog();
        EXPECT_FALSE(Util::IsSafeFileName(name)) << name;
        // The loader is called as well as the check, which shows that it applies the refusal
        // itself and does not rely on its caller.
        EXPECT_TRUE(Util::LoadBuiltInClips("Sound/Effect", name).empty()) << name;
        EXPECT_TRUE(h.HasLogContaining("Sound clip name refused")) << name;
    }
    // A folder setting that climbs out is caught by the resources root check.
    h.ClearLog();
    EXPECT_TRUE(Util::LoadBuiltInClips("../audio", "clips").empty());
    EXPECT_FALSE(h.Logs(LogType::Error).empty());
    // A subfolder and a number range are both still allowed.
    EXPECT_TRUE(Util::IsSafeFileName("sub/clip_01~02"));
}

TEST_F(SoundSheetTest, ContentSheetLoadsInSheetOrderWithItsClips) {
    auto sheet = SoundSourceData::Load("Sound/Sheets/sample_sound_sheet");
    ASSERT_EQ(sheet->soundSourceList.size(), 5u);
    // Each row's idx equals its position, 0 to 4, so the order of the sheet survives loading.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(sheet->soundSourceList[static_cast<size_t>(i)]->idx, i);
    for (auto& row : sheet->soundSourceList) {
        EXPECT_TRUE(row->HasClip()) << row->key;
        EXPECT_NE(row->overlap, 0) << row->key;
        EXPECT_GT(row->volume, 0) << row->key;
    }
    auto* effect = sheet->GetSoundSourceByKey("sample_effect");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->clips.size(), 2u);
    EXPECT_EQ(sheet->GetSoundSourceByKey("sample_bgm")->type, ESoundType::Bgm);

    h.ClearLog();
    auto missing = SoundSourceData::Load("Sound/Sheets/no_such_sheet");
    // A missing sheet still yields a sheet object, with no rows, so the result can be used without
    // a null check.
    EXPECT_TRUE(missing->soundSourceList.empty());
    EXPECT_TRUE(h.HasLogContaining("Sound sheet not found"));
}

TEST_F(SoundSheetTest, EmptySheetHasAnEmptyExchangeForm) {
    SoundSourceData sheet;
    // The empty list is written out as [] and the field is not dropped.
    EXPECT_EQ(engine::JsonUtility::ToJson(sheet.ToSoundSheet()), "{\"datas\":[]}");
}

}  // namespace
