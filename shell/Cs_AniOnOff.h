#pragma once
#include "platform/GameObject.h"
#include "platform/TimedBehaviour.h"

// Switches one object on and off every 0.3 s; layouts attach it to whatever should blink.
class Cs_AniOnOff : public TimedBehaviour {
public:
    GameObject* Obj = nullptr;
    bool IsShow = false;

    void Start() override { NowTimer = Time::time; }
    void Update() override {
        if (Time::time > NowTimer + 0.3) {
            IsShow = !IsShow;
            if (Obj) Obj->SetActive(IsShow);
            NowTimer = Time::time;
        }
    }
};
