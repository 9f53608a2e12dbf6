/*
 * Turns the reward flags of both networks into a queue of owed kinds and pays each entry through a
 * receiver's callback. Ask notes the kind in the shared Ads_mode, TakeFlag labels a flag with that
 * kind and queues it, and Poll pays whatever has an open receiver. An entry without one stays
 * queued for a later frame.
 */
#include "ads/RewardDispatcher.h"
#include "ads/AdmobInfo.h"
#include "ads/Ads.h"
#include "ads/VideoAdsInfo.h"
#include "platform/EngineContext.h"
#include "platform/StateWriter.h"
#include <algorithm>

namespace {
std::string QuotedList(const std::vector<std::string>& items) {
    std::string json = "[";
    for (const std::string& item : items)
        json += (json.size() > 1 ? "," : "") + StateWriter::Quote(item);
    return json + "]";
}

const bool registered = [] {
    StateRegistry::Add([](EngineContext& context, StateWriter& w) {
        const RewardDispatcher* rewards = context.session.Find<RewardDispatcher>();
        w.Begin("Rewards");
        w.Raw("owed", QuotedList(rewards ? rewards->owed() : std::vector<std::string>{}));
        w.Raw("receivers", QuotedList(rewards ? rewards->receivers() : std::vector<std::string>{}));
    });
    return true;
}();
} // namespace

void RewardDispatcher::Open(const void* owner, std::string kind, Take take) {
    receivers_.push_back(Receiver{owner, std::move(kind), std::move(take)});
}

void RewardDispatcher::Close(const void* owner) {
    std::erase_if(receivers_, [owner](const Receiver& r) { return r.owner == owner; });
}

void RewardDispatcher::Ask(EngineContext& context, const std::string& kind) {
    // A reward earned but not yet taken belongs to whoever asked before.
    while (TakeFlag(context)) {
    }
    // Written after the loop, because TakeFlag labels flags with the Ads_mode still in place: a
    // reward pending from "Coins" is queued as "Coins" even when "Tickets" is asked for now.
    context.session.Get<AdsShared>().Ads_mode = kind;
}

bool RewardDispatcher::TakeFlag(EngineContext& context) {
    std::string& second = context.session.Get<VideoAdsInfo>().Ads_Flow;
    std::string& main = context.session.Get<AdmobInfo>().IsVideoShowed;
    // The second network goes first when both flags are set; the other stays set for the next
    // call.
    std::string* flag = second == "ShowAds_OK" ? &second : main == "Show_Ok" ? &main : nullptr;
    if (!flag) return false;
    *flag = "";
    owed_.push_back(context.session.Get<AdsShared>().Ads_mode);
    return true;
}

void RewardDispatcher::Poll(EngineContext& context) {
    if (polledFrame_ == context.clock.frameCount) return;
    polledFrame_ = context.clock.frameCount;
    // A flag waits for a receiver of the kind asked for.
    if (Newest(context.session.Get<AdsShared>().Ads_mode)) TakeFlag(context);
    for (size_t i = 0; i < owed_.size();) {
        const Receiver* to = Newest(owed_[i]);
        if (!to) {
            ++i;
            continue;
        }
        const Take take = to->take; // the receiver may close while it takes
        // Erased before the call, so the reward is no longer owed while the receiver runs. The
        // next entry slides into place i, which is why i does not advance: with "Coins", "Tickets"
        // owed and only a "Tickets" receiver, i passes 0, pays at 1 and leaves "Coins".
        owed_.erase(owed_.begin() + long(i));
        take();
    }
}

const RewardDispatcher::Receiver* RewardDispatcher::Newest(const std::string& kind) const {
    // Searched from the back, since Open appends: the screen opened last wins.
    for (auto r = receivers_.rbegin(); r != receivers_.rend(); ++r)
        if (r->kind == kind) return &*r;
    return nullptr;
}

std::vector<std::string> RewardDispatcher::receivers() const {
    std::vector<std::string> kinds;
    for (const Receiver& r : receivers_)
        kinds.push_back(r.kind);
    return kinds;
}
