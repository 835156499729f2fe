#pragma once
// The looping banner carousel: banners side by side on a horizontal scroll view's content. The
// strip wraps by moving the banner at one end to the other as the content passes half a banner,
// and settles on the nearest banner when it is not dragged.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "services/more_app/scroll_event.h"
#include "services/more_app/template_element.h"
#include "services/server/server_records.h"

namespace MoreApp {

class LoopBanner : public engine::Behaviour {
public:
    engine::Ref<engine::ui::ScrollRect> targetScroll;
    engine::Ref<ScrollEvent> scrollEvent;
    TemplateElement bannerPrefab;
    std::vector<engine::Ref<engine::GameObject>> bannerList;
    engine::Event<int> onChangePage;
    int currentPage = 0;
    int nakedPage = 0;

    float BANNER_WIDTH = 744;
    float BANNER_SPACE = 38;
    float MARGIN_OF_ERROR = 4;

    void Init(const std::vector<Morvo::Module::Server::Banner>& banners);
    void Clear();

    void MoveLastBannerToFront();
    void MoveFirstBannerToBack();
    // The nearest page along the unbounded strip; a half-way position counts to the farther one.
    int GetNakedPageIndex() const;
    // The naked page wrapped into 0 .. banner count - 1.
    int GetPageIndex() const;

    void OnBeginDrag();
    void OnEndDrag();

    int contentCount() const { return _contentCount; }
    int autoMoveToPage() const { return _autoMoveToPage; }
    float bannerDistance() const { return _bannerDistance; }

protected:
    void Update() override;

private:
    static void PlaceAt(engine::GameObject* banner, engine::Vector2 p);
    static engine::Vector2 PositionOf(const engine::GameObject* banner);

    engine::Ref<engine::ui::RectTransform> _content;
    float _bannerDistance = 782;
    float _shiftTriggerPositionX = 391;
    float _prevShiftDistance = 0;
    bool _isDraging = false;
    int _contentCount = 0;
    int _autoMoveToPage = 0;
};

}  // namespace MoreApp
