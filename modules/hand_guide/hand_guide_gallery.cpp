/*
 * Builds a scene that shows six hand guides side by side, using placeholder sprites. Each block
 * follows the same order: create an inactive root with its guide, fill in the guide's fields and
 * child sprites, then activate the root. Activation comes last because it starts the guide, which
 * by default begins its cycle at once with whatever has been wired. The variable root is reused,
 * so a block has to finish with it before the next guide is created.
 */
#include "modules/hand_guide/hand_guide_gallery.h"

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "modules/hand_guide/hands_guide_move.h"

namespace Morvo::Module::HandGuide {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

// One set of sprites for the whole gallery. They are shared pointers, so the guides and renderers
// that hold them keep them alive after Build returns.
struct Art {
    std::shared_ptr<engine::Sprite> open =
        engine::Sprite::CreatePlaceholder("hand_basic", {0.6f, 0.8f}, {1.0f, 0.85f, 0.7f, 1});
    std::shared_ptr<engine::Sprite> press =
        engine::Sprite::CreatePlaceholder("hand_hold", {0.55f, 0.7f}, {1.0f, 0.7f, 0.55f, 1});
    std::shared_ptr<engine::Sprite> point =
        engine::Sprite::CreatePlaceholder("hand_point", {0.5f, 0.5f}, {1, 1, 1, 0.8f});
    std::shared_ptr<engine::Sprite> spot =
        engine::Sprite::CreatePlaceholder("hand_spot", {0.2f, 0.2f}, {0.3f, 0.6f, 1.0f, 1});
};

// The position is local to the parent, so children are placed relative to their guide's centre.
GameObject* Sprite(const std::string& name, engine::Transform* parent, std::shared_ptr<engine::Sprite> s, Vector3 at) {
    auto* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    go->AddComponent<engine::SpriteRenderer>()->SetSprite(std::move(s));
    return go;
}

// Guides are made inactive, wired, then switched on, as an editor-made scene would be.
template <typename G>
G* Guide(const std::string& name, Vector3 at, GameObject*& root) {
    // Handed back through the reference, since the caller needs the root both as parent for the
    // sprites and for the final activation.
    root = GameObject::Create(name);
    root->SetActive(false);
    root->transform()->SetPosition(at);
    return root->AddComponent<G>();
}

void Build(engine::Scene&) {
    auto* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    // Taken as half the view height, this shows y from -3.6 to 3.6, with the two rows at 1.8 and
    // -1.8 in the middle of each half.
    cam->AddComponent<engine::Camera>()->SetOrthographicSize(3.6f);
    Art art;
    auto tap = engine::AudioClip::Load("HandGuide/Sound/guide_tap");
    auto swipe = engine::AudioClip::Load("HandGuide/Sound/guide_swipe");
    GameObject* root = nullptr;

    auto* touch = Guide<HandsGuideTouch>("HandsGuideTouch", {-4.5f, 1.8f, 0}, root);
    touch->basicSpr = art.open;
    touch->holdSpr = art.press;
    touch->handle = Sprite("hand", root->transform(), art.open, {0.15f, -0.25f, 0});
    touch->pointEffectSRr = Sprite("point", root->transform(), art.point, {})->GetComponent<engine::SpriteRenderer>();
    touch->audioClip = tap;
    root->SetActive(true);

    auto* hold = Guide<HandsGuideHold>("HandsGuideHold", {-1.5f, 1.8f, 0}, root);
    hold->basicSpr = art.open;
    hold->holdSpr = art.press;
    // Three, because the hold guide's cycle shows exactly the first three effects in turn.
    for (int i = 0; i < 3; ++i) {
        auto* e = Sprite("point" + std::to_string(i), root->transform(), art.point, {});
        // Scales of 1.0, 1.4 and 1.8 make the effects grow outwards around the same point as they
        // appear.
        e->transform()->SetLocalScale(Vector3::one() * (1.0f + 0.4f * static_cast<float>(i)));
        hold->pointEffectSRrs.emplace_back(e->GetComponent<engine::SpriteRenderer>());
    }
    hold->handle = Sprite("hand", root->transform(), art.open, {0.15f, -0.25f, 0});
    hold->audioClip = tap;
    root->SetActive(true);

    // Puts the trail on the hand's own object so that it follows the hand, tapering from 0.2 to
    // nothing.
    auto withTrail = [](GameObject* hand) {
        auto* trail = hand->AddComponent<engine::TrailRenderer>();
        trail->time = 0.5f;
        trail->startWidth = 0.2f;
        trail->endWidth = 0.0f;
        return Ref<engine::TrailRenderer>(trail);
    };

    auto* drag = Guide<HandsGuideDrag>("HandsGuideDrag", {1.5f, 1.8f, 0}, root);
    // The spots lie one unit either side of the guide's centre, so the two are two units apart.
    drag->startSpot = Sprite("startSpot", root->transform(), art.spot, {-1, 0, 0});
    drag->endSpot = Sprite("endSpot", root->transform(), art.spot, {1, 0, 0});
    drag->basicSpr = art.open;
    drag->holdSpr = art.press;
    drag->handle = Sprite("hand", root->transform(), art.open, {});
    drag->trailRenderer = withTrail(drag->handle.get());
    drag->audioClip = swipe;
    root->SetActive(true);

    auto* two = Guide<HandsGuideDragTwoSide>("HandsGuideDragTwoSide", {4.5f, 1.8f, 0}, root);
    two->startSpot = Sprite("startSpot", root->transform(), art.spot, {-1, 0, 0});
    two->endSpot = Sprite("endSpot", root->transform(), art.spot, {1, 0, 0});
    two->basicSpr = art.open;
    two->holdSpr = art.press;
    two->handle = Sprite("hand", root->transform(), art.open, {});
    two->trailRenderer = withTrail(two->handle.get());
    two->audioClip = swipe;
    root->SetActive(true);

    // Generic in the guide type, as the two circling kinds share these field names. It fills only
    // fields and children, so it must run before the root is activated.
    auto circling = [&](auto* g, GameObject* r) {
        auto* circle = GameObject::Create("circle", r->transform());
        g->circle = circle;
        g->pivot = GameObject::Create("pivot", circle->transform());
        // Local to the circle object, so the pivot keeps its place one unit above the centre and
        // moves with the circle.
        g->pivot->transform()->SetLocalPosition({0, 1, 0});
        g->handle = Sprite("hand", r->transform(), art.open, {});
        g->radius = 1.2f;
    };
    auto* arc = Guide<HandsGuideCircle>("HandsGuideCircle", {-2.5f, -1.8f, 0}, root);
    circling(arc, root);
    arc->trailRenderer = withTrail(arc->handle.get());
    arc->audioClip = swipe;
    root->SetActive(true);

    // Set up without trail or clip, unlike the circle guide before it.
    auto* all = Guide<HandsGuideAllSide>("HandsGuideAllSide", {2.5f, -1.8f, 0}, root);
    circling(all, root);
    root->SetActive(true);
}

}  // namespace

void RegisterHandGuideScenes() { engine::SceneManager::RegisterScene("HandGuideGallery", Build); }

}  // namespace Morvo::Module::HandGuide
