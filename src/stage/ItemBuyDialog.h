#pragma once

#include "data/DataItemBuy.h"
#include "stage/ItemOffer.h"
#include "engine/Component.h"

#include <functional>
#include <vector>

class Button;
class ItemBuySlot;
class Stage;
class Text;

// The between-level item offer: three goods for the run's gold and one free
// surprise slot; the player takes at most one, or leaves after a confirmation.
class ItemBuyDialog : public Component {
public:
    // Asks the player whether to leave the offer of `stage`; the answer hides the offer or not.
    using CloseQuestionDelegate = std::function<void(Stage& stage)>;

    // Delay between the boss kill and the dialog's appearance.
    float ShowDelaySec = 0.5f;

    void Initialize();
    void Show();
    void Hide();
    bool IsVisible() const;
    // Shows the stage's offer in the slots.
    void SetOffer(const ItemOffer& offer);
    void SetMessage();
    void Select(ItemBuySlot& slot);
    void DeselectAll();
    ItemBuySlot* GetSelected() const;
    void OnSlotClick(ItemBuySlot& slot);
    // Gives the stage the command to take the selected slot.
    void OnOK();
    // The stage gave the goods of slot `index`, `value` of `kind`: says so and closes.
    void ShowTaken(int index, eCardType kind, int value);
    void RequestClose();
    // The question RequestClose asks; without one, leaving is taken at once.
    void SetCloseQuestion(CloseQuestionDelegate question) { m_closeQuestion = std::move(question); }

    const DataItemBuyRef& Data() const { return m_data; }
    const std::vector<ItemBuySlot*>& Slots() const { return m_slots; }
    Button* OkButton() const { return m_ok; }
    Button* CloseButton() const { return m_close; }
    Text* MessageText() const { return m_currentCoinText; }

protected:
    void OnCreate() override { Initialize(); }
    void OnFixedUpdate() override;

private:
    void FindParts();

    Button* m_ok = nullptr;
    Button* m_close = nullptr;
    Text* m_currentCoinText = nullptr;
    std::vector<ItemBuySlot*> m_slots;
    Stage* m_stage = nullptr;
    DataItemBuyRef m_data;
    CloseQuestionDelegate m_closeQuestion;
};
