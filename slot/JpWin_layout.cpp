// The big-win overlay: the banner art with the amount in its window, a glow behind it.
#include "platform/Audio.h"
#include "platform/Layout.h"
#include "platform/Resources.h"
#include "slot/Cs_JpWin.h"
#include "ui/Style.h"

namespace {
// The fanfare plays once, when the overlay comes up.
class BigWinFanfare : public Component {
  public:
    void Start() override {
        if (auto* source = gameObject->GetComponent<AudioSource>()) source->Play();
    }
};

std::unique_ptr<GameObject> BuildJpBigWin() {
    using namespace layout;
    auto root = std::make_unique<GameObject>("JP_BigWin");
    root->transform.size = {720, 1280};
    auto& win = root->AddComponent<Cs_JpWin>();
    GameObject& glow = Node(*root, "Glow", 0, -150, 720, 520);
    AddImage(glow, "ui/sparkles", Color{255, 236, 170, 220});
    GameObject& banner = Node(*root, "Banner", 0, -150, 640, 420);
    AddImage(banner, "slot/big_win");
    // The amount window of the art is (150, 318, 340, 70): centred 110 px below the middle.
    win.TM_Score = &style::MakeLabel(banner, "TM_Score", "0", 52, style::Gold, 0, 143, 330, 66);
    win.TM_Score->bold = true;
    root->AddComponent<AudioSource>("big_win");
    root->AddComponent<BigWinFanfare>();
    return root;
}

const bool registered = [] {
    Resources::RegisterPrefab("Vorn42/Prefabs/JP_BigWin", BuildJpBigWin);
    return true;
}();
} // namespace
