/*
 * Names the buff kinds by fixed integer values, zero meaning none.
 */
#pragma once

enum class eBuffType : int { None = 0, Poison = 1 };
