#pragma once
#include <memory>
#include <type_traits>
#include <vector>

class EngineContext;

// The game's records for one engine: one instance of each record type, made on first use and
// gone with the engine (after its scene, in the reverse order of their making). The records
// live in the folders that own them; the session only keeps them, so two engines in one process
// play two games that share nothing. A record made with the engine's context gets it (a record
// that reads the clock or the store); any other is value-initialised.
class GameSession {
  public:
    explicit GameSession(EngineContext& context) : context_(context) {}
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;
    ~GameSession() {
        while (!parts_.empty())
            parts_.pop_back();
    }

    template <class T> T& Get() {
        if (T* found = Find<T>()) return *found;
        std::unique_ptr<T> made;
        if constexpr (std::is_constructible_v<T, EngineContext&>)
            made = std::make_unique<T>(context_);
        else
            made = std::make_unique<T>();
        T& record = *made;
        parts_.push_back(Part{&kKey<T>, std::unique_ptr<void, void (*)(void*)>(made.release(), &Delete<T>)});
        return record;
    }
    // The record if it was made, else nullptr (reading the state must not make one).
    template <class T> T* Find() const {
        for (const Part& p : parts_)
            if (p.key == &kKey<T>) return static_cast<T*>(p.value.get());
        return nullptr;
    }

  private:
    template <class T> static constexpr char kKey = 0; // one address per record type
    template <class T> static void Delete(void* p) { delete static_cast<T*>(p); }
    struct Part {
        const void* key;
        std::unique_ptr<void, void (*)(void*)> value;
    };
    EngineContext& context_;
    std::vector<Part> parts_;
};
