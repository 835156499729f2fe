#pragma once
// Takes the drags on its own object and hands them to the carousel's horizontal scroll view, so
// that a drag over the banners moves the carousel and not the page.
#include <functional>

#include "engine/core/behaviour.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/scroll_rect.h"

namespace MoreApp {

class ScrollEvent : public engine::Behaviour,
                    public engine::ui::IBeginDragHandler,
                    public engine::ui::IDragHandler,
                    public engine::ui::IEndDragHandler {
public:
    engine::Ref<engine::ui::ScrollRect> scrollBannerHorizontal;
    std::function<void()> onBeginDrag;
    std::function<void()> onDrag;
    std::function<void()> onEndDrag;

    void OnBeginDrag(engine::ui::PointerEventData& e) override {
        if (scrollBannerHorizontal) scrollBannerHorizontal->OnBeginDrag(e);
        if (onBeginDrag) onBeginDrag();
    }
    void OnDrag(engine::ui::PointerEventData& e) override {
        if (scrollBannerHorizontal) scrollBannerHorizontal->OnDrag(e);
        if (onDrag) onDrag();
    }
    void OnEndDrag(engine::ui::PointerEventData& e) override {
        if (scrollBannerHorizontal) scrollBannerHorizontal->OnEndDrag(e);
        if (onEndDrag) onEndDrag();
    }
};

}  // namespace MoreApp
