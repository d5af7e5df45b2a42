// A copy of the reference lower bound, timed beside the rules (its main left out): one turn of a 4x4 card-board game in plain C++.
// Not the game: a 4x4 array of small structs, the hero taps a neighbour, a fight
// (damage vs armour vs HP), the cards behind the hero close up along the line,
// a new card is drawn from a weighted table with PCG32, monsters counter-attack.
#include "reference/TurnModel.h"

#include <cstdint>

namespace {

struct Pcg32 {
    uint64_t state = 0x853c49e6748fea9bULL, inc = 0xda3e39cb94b95bdbULL;
    void seed(uint64_t s, uint64_t seq = 54) { state = 0; inc = (seq << 1u) | 1u; next(); state += s; next(); }
    uint32_t next() {
        uint64_t old = state;
        state = old * 6364136223846793005ULL + inc;
        uint32_t xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
        uint32_t rot = uint32_t(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
    }
    uint32_t below(uint32_t n) {  // unbiased
        uint32_t threshold = -n % n;
        for (;;) { uint32_t r = next(); if (r >= threshold) return r % n; }
    }
};

enum Type : uint8_t { Empty, Hero, Monster, Weapon, Shield, Potion, Gold, Poison, Kinds };
struct Card { uint8_t type; uint8_t level; int16_t hp, atk, armor, value; };

struct Entry { Type type; uint16_t weight; int16_t hp, atk, armor, value; };
static const Entry kTable[] = {
    {Monster, 30, 2, 1, 0, 3}, {Monster, 14, 4, 2, 1, 6}, {Monster, 5, 7, 3, 2, 12},
    {Weapon, 14, 0, 4, 0, 0},  {Shield, 10, 0, 0, 3, 0},   {Potion, 12, 5, 0, 0, 0},
    {Gold, 12, 0, 0, 0, 5},    {Poison, 3, 0, 1, 0, 0},
};
constexpr int kEntries = sizeof(kTable) / sizeof(kTable[0]);

struct Game {
    Card board[4][4];
    int hr = 1, hc = 1;
    int heroHp = 13, heroMax = 13, weapon = 0, shield = 0, gold = 0, score = 0, poison = 0;
    uint32_t totalWeight = 0;
    Pcg32 rng;
    long turns = 0, runs = 0;

    Card draw(int stage) {
        uint32_t r = rng.below(totalWeight);
        int i = 0;
        for (; i < kEntries - 1; ++i) { if (r < kTable[i].weight) break; r -= kTable[i].weight; }
        const Entry& e = kTable[i];
        Card c{uint8_t(e.type), uint8_t(stage), int16_t(e.hp + stage), int16_t(e.atk + (e.type == Monster ? stage / 2 : 0)),
               e.armor, int16_t(e.value + stage)};
        return c;
    }
    void newRun(uint64_t seed) {
        rng.seed(seed);
        totalWeight = 0;
        for (const Entry& e : kTable) totalWeight += e.weight;
        for (int r = 0; r < 4; ++r) for (int c = 0; c < 4; ++c) board[r][c] = draw(0);
        hr = 1; hc = 1; board[hr][hc] = Card{Hero, 0, 80, 0, 0, 0};
        heroHp = heroMax = 80; weapon = shield = gold = score = poison = 0;
        ++runs;
    }
    // Damage to the hero: the shield takes it first, then HP.
    void hurt(int dmg) {
        int absorbed = dmg < shield ? dmg : shield;
        shield -= absorbed; dmg -= absorbed;
        heroHp -= dmg;
    }
    // One turn; returns false when the hero died.
    bool turn() {
        static const int dr[4] = {-1, 1, 0, 0}, dc[4] = {0, 0, -1, 1};
        // Choose a neighbour: prefer items, then the weakest monster (a tiny greedy rule).
        int best = -1, bestValue = -1000000;
        for (int d = 0; d < 4; ++d) {
            int r = hr + dr[d], c = hc + dc[d];
            if (r < 0 || r > 3 || c < 0 || c > 3) continue;
            const Card& t = board[r][c];
            int v = t.type == Monster ? t.value * 4 - t.hp - (t.atk - shield) * 2
                  : t.type == Poison ? -8 : t.type == Potion ? (heroMax - heroHp) * 2 : 6 + t.value;
            v += int(rng.next() & 3);
            if (v > bestValue) { bestValue = v; best = d; }
        }
        int tr = hr + dr[best], tc = hc + dc[best];
        Card& t = board[tr][tc];
        bool cleared = true;
        switch (t.type) {
        case Monster: {
            int dmg = weapon > 0 ? weapon : 1;
            dmg -= t.armor; if (dmg < 1) dmg = 1;
            if (weapon > 0) --weapon;
            t.hp -= dmg;
            if (t.hp > 0) { cleared = false; hurt(t.atk); }
            else { score += t.value; gold += t.level + 1; if (heroHp < heroMax) ++heroHp; }
            break;
        }
        case Weapon: weapon = weapon > t.atk ? weapon : t.atk; break;
        case Shield: shield += t.armor; break;
        case Potion: heroHp += t.hp; if (heroHp > heroMax) heroHp = heroMax; break;
        case Gold: gold += t.value; score += t.value; break;
        case Poison: poison += 3; break;
        default: break;
        }
        if (poison > 0) { --poison; heroHp -= 1; }
        if (cleared) {
            // The hero steps onto the cell; the cards behind close up along the line.
            int br = -dr[best], bc = -dc[best];
            int r = hr, c = hc;
            board[tr][tc] = board[hr][hc];
            int nr = r + br, nc = c + bc;
            while (nr >= 0 && nr <= 3 && nc >= 0 && nc <= 3) { board[r][c] = board[nr][nc]; r = nr; c = nc; nr += br; nc += bc; }
            int stage = score / 400; if (stage > 20) stage = 20;
            board[r][c] = draw(stage);
            hr = tr; hc = tc;
        }
        // Monsters next to the hero strike back.
        for (int d = 0; d < 4; ++d) {
            int r = hr + dr[d], c = hc + dc[d];
            if (r < 0 || r > 3 || c < 0 || c > 3) continue;
            const Card& m = board[r][c];
            if (m.type == Monster && (rng.next() & 7) == 0) hurt(m.atk > 1 ? m.atk / 2 : 1);
        }
        ++turns;
        return heroHp > 0;
    }
};

}  // namespace

struct ReferenceTurnModel::Impl {
    Game game;
    std::uint64_t seed = 1;
};

ReferenceTurnModel::ReferenceTurnModel() : m_impl(new Impl) { m_impl->game.newRun(m_impl->seed); }

ReferenceTurnModel::~ReferenceTurnModel() { delete m_impl; }

void ReferenceTurnModel::Turn() {
    if (!m_impl->game.turn()) {
        m_impl->game.newRun(++m_impl->seed);
    }
}

long ReferenceTurnModel::Turns() const { return m_impl->game.turns; }

int ReferenceTurnModel::Score() const { return m_impl->game.score; }
