/*
 * Moves a strip of banners and reuses the end ones, so a few objects look like an endless row.
 * Init lays out the copies and hooks the drag events; OnEndDrag picks the page to settle on, and
 * Update shifts an end banner, eases the content and raises onChangePage. Page numbers are derived
 * from the content's x position, while _prevShiftDistance records how far the strip has been
 * shifted to match it. Clear puts both back to zero, as the layout made by Init expects.
 */
#include "services/more_app/loop_banner.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "services/more_app/own_app_filter.h"
#include "services/more_app/promotion_click.h"
#include "services/web_image/web_texture_cache.h"

namespace MoreApp {

using engine::Vector2;

void LoopBanner::PlaceAt(engine::GameObject* banner, Vector2 p) {
    if (auto* rt = engine::ui::RectTransform::Of(banner->transform()))
        rt->SetAnchoredPosition(p);
    else
        banner->transform()->SetLocalPosition({p.x, p.y, 0});
}

Vector2 LoopBanner::PositionOf(const engine::GameObject* banner) {
    if (auto* rt = engine::ui::RectTransform::Of(banner->transform())) return rt->anchoredPosition();
    auto lp = banner->transform()->localPosition();
    return {lp.x, lp.y};
}

void LoopBanner::Init(const std::vector<Morvo::Module::Server::Banner>& banners) {
    const auto entries = WithoutOwnApp(banners);
    _contentCount = static_cast<int>(entries.size());
    _bannerDistance = BANNER_WIDTH + BANNER_SPACE;
    _shiftTriggerPositionX = _bannerDistance / 2;
    _content = engine::Ref<engine::ui::RectTransform>(targetScroll ? targetScroll->content() : nullptr);
    bannerPrefab.Hide();
    if (!_content) {
        engine::Debug::LogError("LoopBanner: the scroll view has no content");
        return;
    }

    // Two banners are laid out twice so that the strip always has one to wrap in.
    const int n = _contentCount == 2 ? 4 : _contentCount;
    // Each copy goes one distance of 744 + 38 = 782 further right; three banners start at 0, 782
    // and 1564, and MoveLastBannerToFront below then puts the third at -782.
    for (int k = 0; k < n; ++k) {
        const auto& entry = entries[k % _contentCount];
        engine::GameObject* banner = bannerPrefab.Instantiate(_content.get());
        if (!banner) return;
        banner->name = entry.package_name;
        if (auto* button = banner->GetComponentInChildren<engine::ui::Button>(true)) {
            const std::string pkg = entry.package_name;
            button->onClick.AddListener([pkg] { OpenAppPromotion(pkg, "moreapp_banner", {0, 0, 1, 0}); });
        }
        if (auto* caption = banner->GetComponentInChildren<engine::ui::Text>(true)) caption->SetText(entry.img_text);
        engine::Ref<engine::ui::Image> picture(banner->GetComponentInChildren<engine::ui::Image>(true));
        WebTextureCache::Instance()->GetSprite(entry.img_url, [picture](std::shared_ptr<engine::Sprite> s) {
            if (picture && s) picture->SetSprite(std::move(s));
        });
        PlaceAt(banner, {k * _bannerDistance, 0});
        bannerList.emplace_back(banner);
    }
    // A single banner is put one distance to the right because MoveLastBannerToFront takes it back
    // by the same amount: 782 - 782 = 0.
    if (_contentCount == 1) {
        targetScroll->horizontal = false;
        PlaceAt(bannerList.front().get(), {_bannerDistance, 0});
    }
    MoveLastBannerToFront();

    if (scrollEvent) {
        engine::Ref<LoopBanner> self(this);
        scrollEvent->onBeginDrag = engine::Guard(self, [self] { self->OnBeginDrag(); });
        scrollEvent->onEndDrag = engine::Guard(self, [self] { self->OnEndDrag(); });
    }
}

void LoopBanner::OnBeginDrag() { _isDraging = true; }

void LoopBanner::OnEndDrag() {
    _isDraging = false;
    _autoMoveToPage = GetNakedPageIndex();
}

void LoopBanner::MoveLastBannerToFront() {
    if (bannerList.empty() || !bannerList.front() || !bannerList.back()) return;
    const Vector2 p = PositionOf(bannerList.front().get());
    auto last = bannerList.back();
    last->transform()->SetSiblingIndex(1);
    bannerList.pop_back();
    bannerList.insert(bannerList.begin(), last);
    PlaceAt(last.get(), {p.x - _bannerDistance, p.y});
}

void LoopBanner::MoveFirstBannerToBack() {
    if (bannerList.empty() || !bannerList.front() || !bannerList.back()) return;
    const Vector2 p = PositionOf(bannerList.back().get());
    auto first = bannerList.front();
    first->transform()->SetSiblingIndex(static_cast<int>(bannerList.size()) - 1);
    bannerList.erase(bannerList.begin());
    bannerList.push_back(first);
    PlaceAt(first.get(), {p.x + _bannerDistance, p.y});
}

int LoopBanner::GetNakedPageIndex() const {
    if (!_content) return 0;
    const float x = _content->anchoredPosition().x;
    const float d = _bannerDistance;
    // The cast drops the fraction, so half a distance is added away from zero: x = -400 gives (391
    // + 400) / 782, page 1, and x = -300 gives page 0.
    if (x < 0) return static_cast<int>((d / 2 - x) / d);
    if (x > 0) return static_cast<int>((-x - d / 2) / d);
    return 0;
}

int LoopBanner::GetPageIndex() const {
    const int naked = GetNakedPageIndex();
    if (_contentCount == 0) return naked;
    // The remainder of a negative number is negative in C++, so the count is added: page -1 of 3
    // becomes (-1 + 3) % 3 = 2.
    return ((naked % _contentCount) + _contentCount) % _contentCount;
}

void LoopBanner::Update() {
    if (!_content || bannerList.size() < 2) return;

    const float x = _content->anchoredPosition().x;
    // One shift per frame: at x = 400 the sum passes 391, the last banner goes to the front and
    // _prevShiftDistance becomes -782, so the sum falls to -382 and no further shift follows.
    if (x + _prevShiftDistance >= _shiftTriggerPositionX) {
        MoveLastBannerToFront();
        _prevShiftDistance -= _bannerDistance;
    } else if (x + _prevShiftDistance <= -_shiftTriggerPositionX) {
        MoveFirstBannerToBack();
        _prevShiftDistance += _bannerDistance;
    }

    if (!_isDraging) {
        const Vector2 target{-_bannerDistance * static_cast<float>(_autoMoveToPage), 0};
        const Vector2 pos = _content->anchoredPosition();
        const Vector2 delta{target.x - pos.x, target.y - pos.y};
        if (std::sqrt(delta.x * delta.x + delta.y * delta.y) < MARGIN_OF_ERROR) {
            _content->SetAnchoredPosition(target);
        } else {
            // At 60 frames a second this covers about a sixth of the rest each frame; from a tenth
            // of a second up the clamp makes it the whole way without overshooting.
            const float t = engine::Mathf::Clamp01(engine::Time::deltaTime * 10.0f);
            _content->SetAnchoredPosition({pos.x + delta.x * t, pos.y + delta.y * t});
        }
    }

    nakedPage = GetNakedPageIndex();
    const int page = GetPageIndex();
    if (page != currentPage) {
        currentPage = page;
        onChangePage.Invoke(page);
    }
}

void LoopBanner::Clear() {
    for (auto& b : bannerList)
        if (b) engine::Object::Destroy(b.get());
    bannerList.clear();
    _autoMoveToPage = 0;
    _prevShiftDistance = 0;
    if (_content) _content->SetAnchoredPosition({0, 0});
}

}  // namespace MoreApp
