#pragma once

#include "board/CellIndex.h"
#include "cards/CardDelegates.h"
#include "cards/CardViewCreationParam.h"
#include "cards/ePropType.h"
#include "engine/Sprite.h"

#include <string_view>

// What the card logic may ask of a card's view; the drawing is the view's business.
class ICardView {
public:
    virtual ~ICardView() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual const SpriteRef& Sprite() const = 0;
    virtual void Initialize(const CardViewCreationParam& param) = 0;
    virtual void SetPosition(CellIndex index) = 0;
    virtual void SetSize(Vector2 size) = 0;
    virtual void SetSprite(const SpriteRef& sprite) = 0;
    virtual bool IsVisible() const = 0;
    virtual void SetVisible(bool on) = 0;
    virtual bool IsEnable() const = 0;
    virtual void SetEnable(bool on) = 0;
    virtual void SetPropTextEnable(bool on) = 0;
    virtual DelegateHandle AddClickedListener(CardClickedDelegate::Function listener) = 0;
    virtual void RemoveClickedListener(DelegateHandle listener) = 0;
    virtual DelegateHandle AddMovedListener(CardMovedDelegate::Function listener) = 0;
    virtual void RemoveMovedListener(DelegateHandle listener) = 0;
    // Slides from the current cell to `index` over `duration` seconds; the moved listeners hear the end.
    virtual void Move(CellIndex index, float duration) = 0;
    virtual void PlayAnimation(std::string_view name, bool keepPosition) = 0;
    virtual void PauseAnimation() = 0;
    virtual void ResumeAnimation() = 0;
    virtual void StopAnimation() = 0;
    virtual bool IsPlayAnimation() const = 0;
    virtual float GetAnimationDuration() const = 0;
    virtual void ShowProps(bool on) = 0;
    virtual void RefreshProp(ePropType type, bool force) = 0;
    // Starts the grow-in pop of the card.
    virtual void StartScale() = 0;
    // Draws the card above all other cards.
    virtual void SetAsLast() = 0;
};
