// The slot machine's layout in both languages: words kept clear of the button ends and of the
// pay table's symbols (labels shrink to fit their boxes, so the boxes are what must not touch).
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "tests/unit/shell/ShellFixture.h"

namespace {
class SlotLayoutTest : public ShellFixture {
  protected:
    struct Span {
        float left, right;
    };
    // The object's horizontal extent on the canvas (no turns or scales in these layouts).
    static Span SpanOf(const GameObject& o) {
        float x = 0;
        for (const GameObject* at = &o; at; at = at->parent())
            x += at->transform.localPosition.x;
        return {x - o.transform.size.x / 2, x + o.transform.size.x / 2};
    }
    GameObject& Find(GameObject& root, const char* name) {
        GameObject* o = root.FindDeep(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? *o : root;
    }
};
} // namespace

TEST_F(SlotLayoutTest, CaptionsStayOffTheRoundedEndsOfTheirButtons) {
    for (const char* path : {"vorn42/Prefabs/PlayV42", "vorn42/Prefabs/PlayV42_En"}) {
        GameObject* root = Instantiate(path);
        ASSERT_NE(root, nullptr) << path;
        for (const char* name : {"MyBTN_BetOne", "MyBTN_BetMax", "MyBTN_AutoSpin", "MyBTN_AutoStop",
                                 "MyBTN_Score", "MyBTN_Compare", "MyBTN_0", "MyBTN_1", "MyBTN_2"}) {
            GameObject& button = Find(*root, name);
            const Span outer = SpanOf(button), caption = SpanOf(*button.Find("Text"));
            const float end = button.transform.size.y / 4; // each rounded end, at the least
            EXPECT_GE(caption.left, outer.left + end) << path << " " << name;
            EXPECT_LE(caption.right, outer.right - end) << path << " " << name;
        }
        Destroy(root);
        Frames(1);
    }
}

TEST_F(SlotLayoutTest, FeverRulesKeepTheirWordsClearOfTheSymbol) {
    for (const char* path : {"vorn42/Prefabs/PlayV42", "vorn42/Prefabs/PlayV42_En"}) {
        GameObject* root = Instantiate(path);
        ASSERT_NE(root, nullptr) << path;
        GameObject& fever = Find(*root, "Fever");
        std::vector<const GameObject*> symbols;
        for (auto& child : fever.children())
            if (child->name == "Sym") symbols.push_back(child.get());
        ASSERT_EQ(symbols.size(), 2u) << path;
        int row = 0;
        for (const char* name : {"Fever1", "Fever2"}) {
            const Span before = SpanOf(*fever.Find(name)), symbol = SpanOf(*symbols[size_t(row++)]);
            const Span after = SpanOf(*fever.Find(std::string(name) + "_Prize"));
            EXPECT_LT(before.right, symbol.left) << path << " " << name;
            EXPECT_GT(after.left, symbol.right) << path << " " << name;
            EXPECT_EQ(fever.Find(name)->GetComponent<Text>()->align, TextAlign::Right) << path;
            EXPECT_EQ(fever.Find(std::string(name) + "_Prize")->GetComponent<Text>()->align, TextAlign::Left)
                << path;
        }
        Destroy(root);
        Frames(1);
    }
}
