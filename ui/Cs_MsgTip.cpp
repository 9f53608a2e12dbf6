#include "ui/Cs_MsgTip.h"
#include "platform/Layout.h"
#include "platform/StateWriter.h"
#include "ui/FlowSetters.h"
#include "ui/Style.h"

void Cs_MsgTip::SetText(const std::string& ShowWord, const std::string& _NO, const std::string& _GO,
                        const std::string& _OK, const std::string& go_Mode) {
    Tx_Note->SetText(ShowWord);
    Tx_NoteLeft->SetText("");
    if (!_GO.empty()) {
        Tx_GO->SetText(_GO);
        Btn_GO->SetActive(true);
    } else {
        Btn_GO->SetActive(false);
    }
    if (!_NO.empty()) {
        Tx_NO->SetText(_NO);
        Btn_NO->SetActive(true);
    } else {
        Btn_NO->SetActive(false);
    }
    if (!_OK.empty()) {
        Tx_OK->SetText(_OK);
        Btn_OK->SetActive(true);
    } else {
        Btn_OK->SetActive(false);
    }
    Go_Mode = go_Mode;
    // Escape and Back answer a box as its NO; a box whose only answer is OK takes them as OK.
    if (auto* ok = Btn_OK->GetComponent<Button>())
        ok->shortcut =
            _NO.empty() && _GO.empty() && !_OK.empty() ? Key::Enter | Key::Escape : Keys(Key::Enter);
}

void Cs_MsgTip::MyBTN_GO() {
    if (Go_Mode == "ShowAD")
        FlowSetters::ChangePlayFlow(Context(), "Cs_LuckyBonusGame", "PA_Ads");
    else if (Go_Mode == "GoLobby")
        FlowSetters::ChangePlayFlow(Context(), "Cs_PlayV42", "PA_GoLobby");
    CloseMsgTip();
}

void Cs_MsgTip::MyBTN_OK() {
    if (Go_Mode == "ShowAD") FlowSetters::ChangePlayFlow(Context(), "Cs_PlayV42", "PA_Ads_Wait01");
    CloseMsgTip();
}

void Cs_MsgTip::MyBTN_NO() {
    CloseMsgTip();
}

void Cs_MsgTip::CloseMsgTip() {
    gameObject->SetActive(false);
}

void Cs_MsgTip::WriteState(StateWriter& w) const {
    w.Begin("Cs_MsgTip");
    w.Str("Go_Mode", Go_Mode);
}

GameObject& BuildMsgTip(GameObject& parent, Cs_MsgTip** component) {
    using namespace layout;
    GameObject& panel = Node(parent, "MsgTip", 0, 0, 720, 1280);
    AddFill(panel, style::Dim).raycastTarget = true; // covers the screen below
    panel.modal = true;                              // and no key reaches it either
    auto& tip = panel.AddComponent<Cs_MsgTip>();
    GameObject& box = Node(panel, "Box", 0, -40, 600, 420); // the panel art's own size
    AddImage(box, "ui/panel");
    tip.Tx_Note = &style::MakeLabel(box, "Tx_Note", "", style::LabelSize, style::Cream, 0, -50, 520, 240);
    tip.Tx_NoteLeft = &style::MakeLabel(box, "Tx_NoteLeft", "", style::SmallSize, style::Cream, 0, 80, 520,
                                        36, TextAlign::Left);
    tip.Btn_GO = &style::MakeButton(
        box, "Btn_GO", "GO", style::ButtonKind::Green, -140, 130, 230, 88, [&tip] { tip.MyBTN_GO(); },
        Key::Enter);
    tip.Btn_NO = &style::MakeButton(
        box, "Btn_NO", "NO", style::ButtonKind::Red, 140, 130, 230, 88, [&tip] { tip.MyBTN_NO(); },
        Key::Escape);
    tip.Btn_OK = &style::MakeButton(
        box, "Btn_OK", "OK", style::ButtonKind::Gold, 0, 130, 260, 88, [&tip] { tip.MyBTN_OK(); },
        Key::Enter);
    tip.Tx_GO = tip.Btn_GO->Find("Text")->GetComponent<Text>();
    tip.Tx_NO = tip.Btn_NO->Find("Text")->GetComponent<Text>();
    tip.Tx_OK = tip.Btn_OK->Find("Text")->GetComponent<Text>();
    panel.SetActive(false);
    if (component) *component = &tip;
    return panel;
}
