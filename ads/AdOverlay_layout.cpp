// The house adverts the stand-in ad networks show: a full-screen ad (the lucky wheel card, the
// "AD" mark, a countdown, close and skip) and the banner strip. The networks drive the named
// children (platform/adnet/AdScreens.h).
#include "platform/Layout.h"
#include "platform/Resources.h"
#include "platform/adnet/AdScreens.h"
#include "ui/Style.h"

namespace {
std::unique_ptr<GameObject> BuildFullScreenAd() {
    using namespace layout;
    auto root = Screen("FullScreenAd");
    AddFill(*root, {10, 4, 20, 255}).raycastTarget = true; // nothing below can be pressed

    GameObject& card = Node(*root, "Ad_Card", 0, 40, 600, 900);
    AddImage(card, "ads/ad_card");
    AddButton(card, nullptr);

    GameObject& badge = Node(*root, "Ad_Badge", -290, -560, 96, 56);
    AddImage(badge, "ads/ad_badge");
    style::MakeLabel(*root, "Txt_Test", "Test Ad", style::SmallSize, style::GoldLight, -160, -560, 150, 40)
        .gameObject->SetActive(false);

    GameObject& countdown = Node(*root, "Countdown", 300, -560, 84, 84);
    AddImage(countdown, style::ButtonPicture(style::ButtonKind::Blue, true));
    style::MakeLabel(countdown, "Txt_Countdown", "", style::LabelSize, style::White, 0, -2, 84, 60).bold =
        true;

    style::MakeButton(*root, "Ad_Skip", "Skip", style::ButtonKind::Blue, 130, -560, 200, 72, nullptr)
        .SetActive(false);
    GameObject& close =
        style::MakeButton(*root, "Ad_Close", "", style::ButtonKind::Gold, 300, -560, 84, 84, nullptr);
    AddImage(Node(close, "Icon", 0, 0, 48, 48), "ui/icon_close");
    close.SetActive(false);

    style::MakeLabel(*root, "Txt_Note", "", style::LabelSize, style::Gold, 0, 556, 680, 56).bold = true;
    return root;
}

std::unique_ptr<GameObject> BuildBanner() {
    using namespace layout;
    auto root = std::make_unique<GameObject>("AdBanner");
    root->transform.size = {720, 110};
    AddImage(*root, "ads/banner").raycastTarget = true; // a tap on the banner is the banner's
    GameObject& badge = Node(*root, "Ad_Badge", -336, -38, 40, 24);
    AddImage(badge, "ads/ad_badge");
    style::MakeLabel(*root, "Txt_Test", "Test Ad", 18, style::GoldLight, -270, -38, 90, 24)
        .gameObject->SetActive(false);
    return root;
}

const bool registered = [] {
    Resources::RegisterPrefab(adnet::kFullScreenTemplate, BuildFullScreenAd);
    Resources::RegisterPrefab(adnet::kBannerTemplate, BuildBanner);
    return true;
}();
} // namespace
