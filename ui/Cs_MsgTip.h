#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Widgets.h"
#include <deque>
#include <functional>
#include <string>

class EngineContext;

// What the box's buttons answer: each calls back whoever opened the box, with the engine's
// context (never the screen object, which may be gone by then). An answer left empty only
// closes the box.
struct MsgAnswers {
    using Answer = std::function<void(EngineContext&)>;
    Answer Go{}, Ok{}, No{};
};

// One message for the box: the text, the three button labels (an empty label hides its
// button), the mode the box shows in `state` and the answers.
struct MsgTipMessage {
    std::string ShowWord, NoText, GoText, OkText, Mode;
    MsgAnswers Answers;
};

// The game's one dialog: a message and up to three buttons (GO, OK, NO). A button calls back
// the answer its opener gave and closes the box. A message opened while another waits for its
// answer is queued behind it and shown once that one is answered, so no answer is ever lost.
class Cs_MsgTip : public Component {
  public:
    Text* Tx_Note = nullptr;
    Text* Tx_NoteLeft = nullptr;
    Text* Tx_GO = nullptr;
    Text* Tx_OK = nullptr;
    Text* Tx_NO = nullptr;
    GameObject* Btn_GO = nullptr;
    GameObject* Btn_OK = nullptr;
    GameObject* Btn_NO = nullptr;
    std::string Go_Mode;

    // Shows the message now if the box is closed, else queues it behind the one on show.
    void Open(MsgTipMessage message);
    // Fills the box at once, replacing what it shows (Open is how the screens show a message).
    // Note the order of the labels: NO, GO, OK.
    void SetText(const std::string& ShowWord, const std::string& NoText, const std::string& GoText,
                 const std::string& OkText, const std::string& go_Mode, MsgAnswers answers = {});
    void MyBTN_GO();
    void MyBTN_OK();
    void MyBTN_NO();
    // Closes the box, or shows the next queued message in it.
    void CloseMsgTip();
    size_t QueuedCount() const { return queued_.size(); }

    const char* StateName() const override { return "Cs_MsgTip"; }
    void WriteState(StateWriter& w) const override;

  private:
    void Answer(const MsgAnswers::Answer& answer);
    MsgAnswers answers_;
    std::deque<MsgTipMessage> queued_;
};

// The panel (inactive), for a screen's layout to hold. Returns the panel object "MsgTip".
GameObject& BuildMsgTip(GameObject& parent, Cs_MsgTip** component);
