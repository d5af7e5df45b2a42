#pragma once

// The number slots of a card view.
enum class ePropType : int { None = 0, HP = 1, Damage = 2, Armor = 3, Gold = 4, LifeTime = 5, Poison = 6, Count = 7 };
