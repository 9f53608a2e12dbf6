#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Widgets.h"
#include <string>

// The game's one dialog: a message and up to three buttons (GO, OK, NO). The mode decides
// which screen flow a button moves; every button closes the box.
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

    // Note the order of the labels: NO, GO, OK. An empty label hides its button.
    void SetText(const std::string& ShowWord, const std::string& _NO, const std::string& _GO,
                 const std::string& _OK, const std::string& go_Mode);
    void MyBTN_GO();
    void MyBTN_OK();
    void MyBTN_NO();
    void CloseMsgTip();

    const char* StateName() const override { return "Cs_MsgTip"; }
    void WriteState(StateWriter& w) const override;
};

// The panel (inactive), for a screen's layout to hold. Returns the panel object "MsgTip".
GameObject& BuildMsgTip(GameObject& parent, Cs_MsgTip** component);
