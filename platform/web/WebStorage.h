#pragma once
#include "platform/RecordStore.h"

// The settings record as one localStorage item of the page's origin; a damaged one is copied to
// "<item>.damaged-<UTC time>".
class LocalStorageRecord : public RecordStore::Storage {
  public:
    static constexpr const char* kItem = "slotgame.settings";
    std::optional<std::string> Read(std::string& error) override;
    bool Write(const std::string& text) override;
    std::string SetAside(const std::string& text) override;
};
