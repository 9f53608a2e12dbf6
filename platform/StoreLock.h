#pragma once
#include <string>

// One running game per store: an OS lock on "<store>.lock" beside the store, held for the whole
// run. The OS lets go of it when the game ends however it ends (a crash, a kill), so a lock file
// left behind never keeps the game from starting.
class StoreLock {
  public:
    enum class State {
        Held,           // this game is the only one on the store
        TakenElsewhere, // another running game holds it: this one must not touch the store
        Unavailable,    // no lock file can be made or opened (a read-only folder): carry on without
    };
    explicit StoreLock(const std::string& storePath);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    State state() const { return state_; }
    const std::string& lockPath() const { return lockPath_; }

  private:
    std::string lockPath_;
    int fd_ = -1;
    State state_ = State::Unavailable;
};
