// "EngineFacilities": the engine's figures and renderers at work. The skeleton figures of
// content idle in the top row and walk in the bottom one; on the right a figure passes behind
// a round sprite mask (seen only outside it) while a striped sprite shows only inside it, and
// a sliced beam reaches from a bone follower on a figure to a moving point.
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "engine/skeleton/bone_follower.h"
#include "engine/skeleton/skeleton_animation.h"

namespace app {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Swings its object left and right about where it started.
class Swing : public engine::Behaviour {
public:
    float width = 1, period = 4;

protected:
    void Start() override { origin_ = transform()->position(); }
    void Update() override {
        float t = engine::Time::time * 2 * engine::Mathf::PI / period;
        transform()->SetPosition(origin_ + Vector3(std::sin(t) * width, 0, 0));
    }

private:
    Vector3 origin_;
};

// A beam from one object to another: a sliced sprite sized to the distance and turned along it.
class Beam : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> from, to;

protected:
    void LateUpdate() override {
        if (!from || !to) return;
        Vector3 a = from->position(), b = to->position();
        float d = Vector2(b.x - a.x, b.y - a.y).magnitude();
        auto* sr = GetComponent<engine::SpriteRenderer>();
        sr->SetSize({d + 0.1f, 0.2f});
        transform()->SetPosition((a + b) * 0.5f);
        transform()->SetEulerAngles({0, 0, std::atan2(b.y - a.y, b.x - a.x) * engine::Mathf::Rad2Deg});
    }
};

engine::skeleton::SkeletonAnimation* Figure(const std::string& name, const std::string& data, Vector3 pos, float scale,
                                            const std::string& anim) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->transform()->SetLocalScale({scale, scale, 1});
    auto* sa = go->AddComponent<engine::skeleton::SkeletonAnimation>();
    if (!sa->LoadSkeletonData(data)) return sa;
    sa->startingAnimation = anim;
    sa->startingLoop = true;
    sa->Initialize(true);
    return sa;
}

std::shared_ptr<engine::Sprite> Disc(const std::string& name, int px, float ppu) {
    auto tex = std::make_shared<engine::Texture2D>(px, px, Color::clear());
    tex->name = name;
    const float r = px * 0.5f;
    for (int y = 0; y < px; ++y)
        for (int x = 0; x < px; ++x) {
            float dx = x + 0.5f - r, dy = y + 0.5f - r;
            if (dx * dx + dy * dy <= r * r) tex->SetPixel(x, y, Color::white());
        }
    tex->Apply();
    return engine::Sprite::Create(tex, engine::Rect(0, 0, static_cast<float>(px), static_cast<float>(px)), {0.5f, 0.5f},
                                  ppu);
}

std::shared_ptr<engine::Sprite> Stripes(const std::string& name, int w, int h, float ppu) {
    auto tex = std::make_shared<engine::Texture2D>(w, h, Color::clear());
    tex->name = name;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            tex->SetPixel(x, y, (x / 12 + y / 12) % 2 ? Color(0.98f, 0.82f, 0.3f, 1) : Color(0.95f, 0.45f, 0.35f, 1));
    tex->Apply();
    return engine::Sprite::Create(tex, engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), {0.5f, 0.5f},
                                  ppu);
}

}  // namespace

void RegisterFacilitiesScene() {
    engine::SceneManager::RegisterScene("EngineFacilities", [](engine::Scene&) {
        auto* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0, 0, -10});
        auto* c = cam->AddComponent<engine::Camera>();
        c->SetOrthographicSize(3.6f);
        c->backgroundColor = {0.86f, 0.92f, 0.96f, 1};

        struct Row {
            const char* data;
            float scale;
        };
        const Row figures[] = {{"skeleton/hub_character", 0.55f},
                               {"skeleton/clothes_character", 0.6f},
                               {"skeleton/hub_adult", 0.45f},
                               {"skeleton/loading", 0.8f}};
        for (int i = 0; i < 4; ++i) {
            float x = -5.2f + 2.3f * static_cast<float>(i);
            for (auto* sa :
                 {Figure("Idle" + std::to_string(i), figures[i].data, {x, 0.6f, 0}, figures[i].scale, "idle"),
                  Figure("Walk" + std::to_string(i), figures[i].data, {x, -3.1f, 0}, figures[i].scale, "walk")})
                // The loading figure's curtain covers the whole screen; only the figure is wanted.
                if (sa->skeleton() && sa->skeleton()->FindSlot("curtain")) sa->skeleton()->SetAttachment("curtain", "");
        }

        // The round mask: stripes inside it, a walking figure seen only outside it.
        GameObject* maskGo = GameObject::Create("RoundMask");
        maskGo->transform()->SetPosition({4.4f, 1.7f, 0});
        maskGo->AddComponent<engine::SpriteMask>()->SetSprite(Disc("round_mask", 160, 100));
        GameObject* stripes = GameObject::Create("Stripes");
        stripes->transform()->SetPosition({4.4f, 1.7f, 0});
        auto* sr = stripes->AddComponent<engine::SpriteRenderer>();
        sr->SetSprite(Stripes("stripes", 240, 240, 100));
        sr->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
        auto* passer = Figure("Passer", "skeleton/hub_character", {4.4f, 1.0f, 0}, 0.4f, "walk");
        passer->SetMaskInteraction(engine::SpriteMaskInteraction::VisibleOutsideMask);
        passer->SetSortingOrder(2);
        passer->gameObject()->AddComponent<Swing>()->width = 1.3f;

        // A beam from a point kept on a figure's body bone to a swinging target.
        auto* gift = Figure("Gift", "skeleton/hub_gift", {3.4f, -3.2f, 0}, 0.6f, "idle");
        GameObject* muzzle = GameObject::Create("Muzzle");
        auto* follower = muzzle->AddComponent<engine::skeleton::BoneFollower>();
        follower->skeletonAnimation = gift;
        follower->SetBone("body");
        follower->followBoneRotation = false;
        GameObject* target = GameObject::Create("Target");
        target->transform()->SetPosition({5.2f, -1.6f, 0});
        target->AddComponent<Swing>()->width = 0.9f;
        auto* dot = target->AddComponent<engine::SpriteRenderer>();
        dot->SetSprite(Disc("target", 40, 100));
        dot->SetColor({0.2f, 0.5f, 0.9f, 1});
        GameObject* beamGo = GameObject::Create("Beam");
        auto* beam = beamGo->AddComponent<engine::SpriteRenderer>();
        beam->SetSprite(engine::Sprite::CreatePlaceholder("", {1, 0.2f}, {0.95f, 0.3f, 0.3f, 1}));
        beam->drawMode = engine::SpriteDrawMode::Sliced;
        beam->SetSortingOrder(3);
        auto* b = beamGo->AddComponent<Beam>();
        b->from = muzzle->transform();
        b->to = target->transform();
    });
}

}  // namespace app
