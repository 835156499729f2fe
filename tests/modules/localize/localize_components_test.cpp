/*
 * Checks the localization parts that sit on top of the manager: the components that fill texts and
 * sprites, the popup's static hooks, the content itself and the demo scene. Component tests first
 * load a content bundle and its text table through LoadContent, then add the component to an
 * object that already has its renderer or text. The content test reads the bundle entries
 * directly, without going through the manager.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "localize_fixture.h"
#include "modules/localize/default_text.h"
#include "modules/localize/localize_setup_sprite.h"
#include "modules/localize/localize_setup_text.h"
#include "modules/localize/sample_scene.h"
#include "modules/localize/xml_manager.h"
#include "modules/popup/popup_localize.h"

namespace {
using engine::Application;
using engine::GameObject;
using engine::SystemLanguage;
using localize_test::LocalizeTest;
using Morvo::Module::Localize::DefaultText;
using Morvo::Module::Localize::LocalizeSetupSprite;
using Morvo::Module::Localize::LocalizeSetupText;
using Morvo::Module::Localize::XmlManager;
using Morvo::Module::Popup::PopupLocalize;

class LocalizeComponentsTest : public LocalizeTest {
protected:
    // Language and build kind are set before the load starts. The ASSERT leaves just this helper,
    // not the calling test, so after a failed load the test goes on without a text table.
    void LoadContent(SystemLanguage language, const std::string& bundle) {
        Application::isDebugBuild = true;
        Application::systemLanguage = language;
        StreamingContentBundle(bundle);
        ASSERT_TRUE(Load()->success);
        M()->LoadTextDataFromBundle("pimsel_text");
    }
};

TEST_F(LocalizeComponentsTest, SetupTextFillsTextAndSwapsTheFontWhereNeeded) {
    LoadContent(SystemLanguage::French, "french");
    auto* go = GameObject::CreateUI("Label");
    auto* text = go->AddComponent<engine::ui::Text>();
    // Text and font must be in place first: the component does its work while it is being added,
    // so the checks need no frame.
    text->SetFont(std::make_shared<engine::ui::Font>("pimselBold", ""));
    go->AddComponent<LocalizeSetupText>("confirm");
    EXPECT_EQ(text->text(), "OK");
    // The replacement keeps the weight: pimselBold becomes NotoSans-Bold, while Arial further down
    // becomes NotoSans-Regular.
    EXPECT_EQ(text->fontName(), "NotoSans-Bold");

    // Korean keeps the product's font.
    Application::systemLanguage = SystemLanguage::Korean;
    auto* kept = GameObject::CreateUI("Kept")->AddComponent<engine::ui::Text>();
    kept->SetFont(std::make_shared<engine::ui::Font>("pimselBold", ""));
    kept->gameObject()->AddComponent<LocalizeSetupText>("send");
    // The French bundle is still loaded and just the system language has changed, so the font
    // choice depends on the latter.
    EXPECT_EQ(kept->fontName(), "pimselBold");
    EXPECT_EQ(kept->text(), "Send");

    // Without a text the component does nothing.
    EXPECT_NO_FATAL_FAILURE(GameObject::Create("Empty")->AddComponent<LocalizeSetupText>("confirm"));
}

TEST_F(LocalizeComponentsTest, SetupSpriteFillsRendererAndImageWithSeparateSprites) {
    LoadContent(SystemLanguage::Korean, "korean");
    auto* world = GameObject::Create("Logo");
    auto* renderer = world->AddComponent<engine::SpriteRenderer>();
    world->AddComponent<LocalizeSetupSprite>("title_logo");
    ASSERT_TRUE(renderer->sprite());
    EXPECT_EQ(renderer->sprite()->rect().width, 128);

    auto* ui = GameObject::CreateUI("LogoImage");
    auto* image = ui->AddComponent<engine::ui::Image>();
    ui->AddComponent<LocalizeSetupSprite>("title_logo");
    ASSERT_TRUE(image->sprite());
    // Both components use the same key, yet each receives a sprite object of its own.
    EXPECT_NE(image->sprite(), renderer->sprite());
}

TEST_F(LocalizeComponentsTest, PopupHooksReachTheManager) {
    LoadContent(SystemLanguage::Arabic, "arabic");
    EXPECT_EQ(PopupLocalize::GetStringByKey("yellow"), "أصفر");  // unshaped: the caller shapes
    EXPECT_EQ(PopupLocalize::GetStringByKey("absent"), "");
    EXPECT_TRUE(PopupLocalize::IsUseArabic());
    EXPECT_TRUE(PopupLocalize::GetTextFontChange());
    EXPECT_EQ(PopupLocalize::GetDefaultStringByKey("confirm"), M()->GetDefaultStringByKey("confirm"));
    // Guards the dereference on the next line, since the hook returns a pointer to the font that
    // replaces the named one.
    ASSERT_TRUE(PopupLocalize::SetTextFont("Arial"));
    EXPECT_EQ(PopupLocalize::SetTextFont("Arial")->name, "NotoSans-Regular");
}

// Every text key the game asks of a bundle, and every default key, exists in content.
TEST_F(LocalizeComponentsTest, ContentHoldsEveryKeyTheGameReads) {
    const std::vector<std::string> bundleKeys = {
        "confirm",      "maintenance", "update_latest",   "exit_app",     "goto_store",   "app_score", "get_view",
        "send",         "write",       "review_interval", "thank_review", "review_error", "review",    "privacypolicy",
        "parents_gate", "yellow",      "green",           "blue",         "sticker_reset"};
    for (const char* lang : {"arabic", "chinese", "english", "french", "german", "indonesian", "japanese", "korean",
                             "portuguese", "spanish", "vietnamese"}) {
        auto entries = localize_test::ContentBundleEntries(lang);
        // ASSERT ends the whole test where later steps need the value; the EXPECT checks go on, so
        // one run can list several missing keys.
        ASSERT_TRUE(entries.count("pimsel_text.xml")) << lang;
        std::shared_ptr<XmlManager::StringDict> table;
        EXPECT_TRUE(XmlManager::ReadXmlToDicString(engine::TextAsset("pimsel_text", entries["pimsel_text.xml"]), table))
            << lang;
        ASSERT_TRUE(table) << lang;
        // Indexing turns an absent key into an empty string, so a missing key and a blank value
        // fail alike.
        for (auto& key : bundleKeys) EXPECT_FALSE((*table)[key].empty()) << lang << " lacks " << key;
        EXPECT_TRUE(entries.count("text_sample.xml") && entries.count("sample_image.png")) << lang;
    }

    auto defaults = DefaultText::FromJson(
        localize_test::ReadFile(Application::contentPath + "/resources/default_localize_text.json"));
    ASSERT_TRUE(defaults);
    for (auto language :
         {SystemLanguage::English, SystemLanguage::Korean, SystemLanguage::Arabic, SystemLanguage::Japanese}) {
        Application::systemLanguage = language;
        auto* local = defaults->GetLocalData();
        // GetLocalData falls back to English, so the entry's key has to be compared or a missing
        // language would pass unnoticed.
        ASSERT_TRUE(local && local->key == language) << engine::SystemLanguageName(language);
        for (const char* key : {"internet_error", "confirm", "unknown_error", "notice", "terms"}) {
            bool found = false;
            // An entry with the right key but an empty value does not count.
            for (auto& pair : local->dataList) found |= pair.key == key && !pair.value.empty();
            EXPECT_TRUE(found) << engine::SystemLanguageName(language) << " lacks " << key;
        }
    }
}

TEST_F(LocalizeComponentsTest, DemoSceneShowsTextsAndSpritesAfterTheBundleLoads) {
    // The scene must be registered before it is loaded by name, and the bundle must be ready
    // before the first frame starts the load.
    Morvo::Module::Localize::RegisterLocalizeScenes();
    Application::isDebugBuild = true;
    Application::systemLanguage = SystemLanguage::Korean;
    StreamingContentBundle("korean");
    h.LoadScene("LocalizeSampleScene");
    auto* sample = engine::FindObjectOfType<Morvo::Module::Localize::SampleScene>();
    ASSERT_TRUE(sample);
    ASSERT_TRUE(sample->nextSceneObject);
    EXPECT_FALSE(sample->nextSceneObject->activeSelf());
    h.Step(2);  // Start runs the load
    EXPECT_TRUE(sample->nextSceneObject->activeSelf());
    EXPECT_TRUE(M()->isTextDataRequested());
    sample->keyInput->SetText("multiline");
    // Invoking onClick directly skips pointer input and hit testing.
    GameObject::Find("ShowTextButton")->GetComponent<engine::ui::Button>()->onClick.Invoke();
    EXPECT_EQ(sample->resultText->text(), "안녕\n세상");
    GameObject::Find("ShowImageButton")->GetComponent<engine::ui::Button>()->onClick.Invoke();
    ASSERT_TRUE(sample->resultImage->sprite());
    // The sprite carries the name of the image entry, here without its .png ending.
    EXPECT_EQ(sample->resultImage->sprite()->name, "sample_image");
}

}  // namespace
