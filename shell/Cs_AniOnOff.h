#pragma once
#include "platform/EngineContext.h"
#include "platform/GameObject.h"
#include "platform/TimedBehaviour.h"

// Switches one object on and off every 0.3 s; layouts attach it to whatever should blink.
class Cs_AniOnOff : public TimedBehaviour {
  public:
    GameObject* Obj = nullptr;
    bool IsShow = false;

    void Start() override { NowTimer = Now(); }
    void Update() override {
        if (Now() > NowTimer + 0.3) {
            IsShow = !IsShow;
            if (Obj) Obj->SetActive(IsShow);
            NowTimer = Now();
        }
    }
};
