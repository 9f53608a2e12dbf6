#pragma once
#include "platform/adnet/AdNetConfig.h"
#include <functional>
#include <string>

class GameObject;

// What the stand-in networks put on screen. The pictures and layout are the game's own house
// adverts: the game registers the two object templates below, and the networks drive the named
// children in them. A full-screen ad is a modal root above every screen; the banner a strip
// above the game screens and below full-screen ads.
namespace adnet {

// Template of a full-screen ad. Children the network drives (found anywhere in the tree):
//   "Ad_Close"       button, shown once the ad can be closed (Escape or Back close it too; Back
//                    also a stalled ad after kHungAdBackAfter seconds)
//   "Ad_Skip"        button, shown for a skippable ad before its end: ends it early
//   "Ad_Card"        button, the advert itself: a press counts as a click on the ad
//   "Txt_Countdown"  text, the seconds left
//   "Txt_Note"       text, the reward line of a rewarded ad
//   "Txt_Test"       object, shown for test ads
inline constexpr const char* kFullScreenTemplate = "AdNet/FullScreenAd";
// Template of a banner: a strip of the banner's size; "Txt_Test" as above.
inline constexpr const char* kBannerTemplate = "AdNet/Banner";

// A stalled ("hang") ad closes on Back after this many seconds, reported as closed before its
// end (no reward), as a real network reports an ad the user left.
inline constexpr double kHungAdBackAfter = 5.0;

inline constexpr int kFullScreenLayer = 1000;
inline constexpr int kBannerLayer = 900;

struct FullScreenShow {
    Behaviour behaviour;    // length, close_after and Hang are read from here
    bool skippable = false; // before its end the ad offers "Ad_Skip" instead of "Ad_Close"
    bool rewarded = false;  // shows the reward line
    bool testAd = false;
    std::function<void()> opened;       // the ad is on screen
    std::function<void()> clicked;      // the player pressed the advert
    std::function<void()> watchedToEnd; // the ad ran its full length (a rewarded ad's reward)
    std::function<void(bool watchedToEnd)> closed;
};

// Puts the ad on screen at the start of the next frame and raises `opened` there. False, with
// the reason, when another full-screen ad is up or the game has no template for it.
bool PresentFullScreen(FullScreenShow show, std::string* whyNot);
bool FullScreenShowing();
// The root of the full-screen ad on screen, or nullptr.
GameObject* FullScreenRoot();

// Forgets what is on screen (tests, between engines).
void ResetScreens();

} // namespace adnet
