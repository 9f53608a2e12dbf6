/*
 * Decides a banner request's answer at once, delivers it after the configured delay and, on
 * success, places a strip in the scene. View and strip hold raw pointers to each other, so
 * whichever goes first clears the other's link. Before a load has made the strip, Show and Hide
 * only record the wish, which Place then applies.
 */
#include "platform/Resources.h"
#include "platform/adnet/AdEvents.h"
#include "platform/adnet/AdScreens.h"
#include "platform/adnet/MobileAds.h"
#include "platform/adnet/MobileAdsSim.h"

namespace adnet::mobile {

// Sits on a banner's strip so the view forgets the strip when the scene removes it.
class BannerStripView : public Component {
  public:
    BannerView* view = nullptr;
    void OnDestroy() override {
        if (view && view->strip_ == gameObject) view->strip_ = nullptr;
    }
};

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

BannerView::~BannerView() {
    Destroy();
}

void BannerView::LoadAd(const AdRequest& request) {
    if (destroyed_) return;
    auto error = sim::Answer(AdKind::Banner, adUnitId_, request);
    // A newer load outdates answers still on their way: after two quick calls the first arrives
    // with serial 1, finds 2 and is dropped without a callback.
    const uint64_t serial = ++loadSerial_;
    Deliver(
        [self = weak_from_this(), error, serial] {
            auto v = self.lock();
            if (!v || v->destroyed_ || serial != v->loadSerial_) return;
            if (error) {
                if (v->OnBannerAdLoadFailed) v->OnBannerAdLoadFailed(*error);
                return;
            }
            v->loaded_ = true;
            v->testAd_ = sim::IsTestUnit(v->adUnitId_);
            v->Place();
            if (v->OnBannerAdLoaded) v->OnBannerAdLoaded();
        },
        BehaviourOf(Network::Main, AdKind::Banner).delay);
}

void BannerView::Place() {
    if (!strip_) {
        strip_ = Instantiate(kBannerTemplate);
        if (!strip_) return;
        strip_->layer = kBannerLayer;
        strip_->AddComponent<BannerStripView>().view = this;
        if (auto* test = strip_->FindDeep("Txt_Test")) test->SetActive(testAd_);
    }
    const float h = float(size_.height);
    strip_->transform.size = {float(size_.width), h};
    // This is the strip's centre: a banner 100 high gets y 1230 at the bottom or 50 at the top.
    strip_->transform.localPosition = {360, position_ == AdPosition::Bottom ? 1280 - h / 2 : h / 2};
    strip_->SetActive(!hidden_);
}

void BannerView::Show() {
    hidden_ = false;
    if (strip_) strip_->SetActive(true);
}

void BannerView::Hide() {
    hidden_ = true;
    if (strip_) strip_->SetActive(false);
}

void BannerView::Destroy() {
    destroyed_ = true;
    if (!strip_) return;
    // Unlinked first, so that the strip's OnDestroy, whenever it runs, cannot reach a view that
    // has gone.
    if (auto* c = strip_->GetComponent<BannerStripView>()) c->view = nullptr;
    ::Destroy(strip_);
    strip_ = nullptr;
}

bool BannerView::IsOnScreen() const {
    return loaded_ && !hidden_ && !destroyed_ && strip_;
}

} // namespace adnet::mobile
