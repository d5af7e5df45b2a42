#pragma once

class DataItemGoods;
class ICard;

// The card information dialog opened by a long press. The screen's dialog
// registers itself as the world's ICardInfoDialog service; views find it there.
class ICardInfoDialog {
public:
    virtual ~ICardInfoDialog() = default;
    virtual void Init() = 0;
    virtual void SetCard(ICard& card) = 0;
    virtual void SetItemBuy(const DataItemGoods& goods) = 0;
    virtual void Show() = 0;
    virtual bool IsVisible() const = 0;
};
