#pragma once
#include "platform/GameObject.h"

class Cs_Compare;
struct GsData;

// The double-up panel "PlayCompareUI" (inactive), for the slot machine screen's layout to hold.
// Its wording follows GsData.LanguageMode at build time, as the screen's own layout does.
GameObject& BuildPlayCompareUI(GameObject& parent, Cs_Compare** component, const GsData& game);
