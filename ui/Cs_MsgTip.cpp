/*
 * Runs one dialog panel whose active flag tells whether a message is on show, with later messages
 * waiting in a queue. Open fills the panel or queues, a button goes through Answer to its
 * callback, and CloseMsgTip then loads the next message or hides the panel. BuildMsgTip has to
 * wire the labels and buttons before any of this is used.
 */
#include "ui/Cs_MsgTip.h"
#include "platform/Layout.h"
#include "platform/StateWriter.h"
#include "ui/Style.h"

void Cs_MsgTip::Open(MsgTipMessage message) {
    if (gameObject->activeSelf()) {
        queued_.push_back(std::move(message));
        return;
    }
    gameObject->SetActive(true);
    SetText(message.ShowWord, message.NoText, message.GoText, message.OkText, message.Mode,
            std::move(message.Answers));
}

void Cs_MsgTip::SetText(const std::string& ShowWord, const std::string& NoText, const std::string& GoText,
                        const std::string& OkText, const std::string& go_Mode, MsgAnswers answers) {
    Tx_Note->SetText(ShowWord);
    Tx_NoteLeft->SetText("");
    if (!GoText.empty()) {
        Tx_GO->SetText(GoText);
        Btn_GO->SetActive(true);
    } else {
        Btn_GO->SetActive(false);
    }
    if (!NoText.empty()) {
        Tx_NO->SetText(NoText);
        Btn_NO->SetActive(true);
    } else {
        Btn_NO->SetActive(false);
    }
    if (!OkText.empty()) {
        Tx_OK->SetText(OkText);
        Btn_OK->SetActive(true);
    } else {
        Btn_OK->SetActive(false);
    }
    Go_Mode = go_Mode;
    answers_ = std::move(answers);
    // Escape and Back answer a box as its NO; a box whose only answer is OK takes them as OK.
    if (auto* ok = Btn_OK->GetComponent<Button>())
        ok->shortcut =
            NoText.empty() && GoText.empty() && !OkText.empty() ? Key::Enter | Key::Escape : Keys(Key::Enter);
}

void Cs_MsgTip::MyBTN_GO() {
    Answer(answers_.Go);
}

void Cs_MsgTip::MyBTN_OK() {
    Answer(answers_.Ok);
}

void Cs_MsgTip::MyBTN_NO() {
    Answer(answers_.No);
}

// The answer is taken from the box first: what it calls may open the next message.
void Cs_MsgTip::Answer(const MsgAnswers::Answer& answer) {
    // A copy is needed: `answer` refers to a member of answers_, which the next line empties.
    const MsgAnswers::Answer call = answer;
    answers_ = {};
    // The panel is still active during the call, so a message opened by the callback is queued.
    // CloseMsgTip then shows it, or an older one waiting before it.
    if (call) call(Context());
    CloseMsgTip();
}

void Cs_MsgTip::CloseMsgTip() {
    if (queued_.empty()) {
        gameObject->SetActive(false);
        return;
    }
    // Moved out first, because pop_front destroys the element. The panel stays active while the
    // text changes.
    MsgTipMessage next = std::move(queued_.front());
    queued_.pop_front();
    SetText(next.ShowWord, next.NoText, next.GoText, next.OkText, next.Mode, std::move(next.Answers));
}

void Cs_MsgTip::WriteState(StateWriter& w) const {
    w.Begin("Cs_MsgTip");
    w.Str("Go_Mode", Go_Mode);
    w.Int("Queued", int64_t(queued_.size()));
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
    // The lambdas capture the component itself, not a local pointer, so they stay valid after this
    // function returns.
    tip.Btn_GO = &style::MakeButton(
        box, "Btn_GO", "GO", style::ButtonKind::Green, -140, 130, 230, 88, [&tip] { tip.MyBTN_GO(); },
        Key::Enter);
    tip.Btn_NO = &style::MakeButton(
        box, "Btn_NO", "NO", style::ButtonKind::Red, 140, 130, 230, 88, [&tip] { tip.MyBTN_NO(); },
        Key::Escape);
    tip.Btn_OK = &style::MakeButton(
        box, "Btn_OK", "OK", style::ButtonKind::Gold, 0, 130, 260, 88, [&tip] { tip.MyBTN_OK(); },
        Key::Enter);
    // "Text" is the child name that style::MakeButton gives its label, so the two must change
    // together.
    tip.Tx_GO = tip.Btn_GO->Find("Text")->GetComponent<Text>();
    tip.Tx_NO = tip.Btn_NO->Find("Text")->GetComponent<Text>();
    tip.Tx_OK = tip.Btn_OK->Find("Text")->GetComponent<Text>();
    // Open queues when the panel is active, so a panel left active here would never show its first
    // message.
    panel.SetActive(false);
    if (component) *component = &tip;
    return panel;
}
