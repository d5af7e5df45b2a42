/*
 * Tells weapon from shield by fixed integer values, zero being neither.
 */
#pragma once

enum class eEquipType : int { None = 0, Weapon = 1, Shield = 2 };
