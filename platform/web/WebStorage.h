#pragma once
#include "platform/RecordStore.h"

// The settings record as one localStorage item of the page's origin; a damaged one is copied to
// "<item>.damaged-<UTC time>". A write the browser refuses (full or blocked storage) is shown to
// the player on the page (slotgame.saveRefused) until a later write goes through.
class LocalStorageRecord : public RecordStore::Storage {
  public:
    static constexpr const char* kItem = "slotgame.settings";
    std::optional<std::string> Read(std::string& error) override;
    bool Write(const std::string& text) override;
    std::string SetAside(const std::string& text) override;
    // Another tab plays now: nothing more is written from this page (a write is dropped, and
    // logged, rather than clobbering the other tab's record).
    void Close() { closed_ = true; }

  private:
    bool closed_ = false;
};
