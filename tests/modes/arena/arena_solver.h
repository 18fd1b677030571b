// A small search over a tower level's moves: the rules restated on plain numbers, so a level can
// be proved winnable (and its shortest win found) without the engine.
#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "modes/arena/arena_level_data.h"

namespace arenatest {

struct Move {
  int tower, floor;  // tower index in the level, room index from the bottom
  bool operator==(const Move&) const = default;
};

struct Cell {
  int tower, floor;
  arena::RoomOfTower room;
};

inline std::vector<Cell> Cells(const arena::ArenaLevelInfo& level) {
  std::vector<Cell> cells;
  for (size_t t = 0; t < level.listTower.size(); ++t)
    for (size_t f = 0; f < level.listTower[t].listRoomOfTower.size(); ++f)
      cells.push_back({int(t), int(f), level.listTower[t].listRoomOfTower[f]});
  return cells;
}

// The pair's state after a move, or nothing when the move loses.
struct State {
  uint64_t cleared = 0;
  int current = 0, lo = 0, hi = 0;  // the room, and the towers visited
  long long damage = 0;
  long long bossCut = 0;
  auto Key() const { return std::tuple(cleared, current, lo, hi, damage, bossCut); }
};

class Solver {
 public:
  explicit Solver(const arena::ArenaLevelInfo& level) : cells_(Cells(level)) {
    for (size_t i = 0; i < cells_.size(); ++i) {
      if (cells_[i].room.IsPlayerRoom()) start_ = int(i);
      if (cells_[i].room.IsEnemyRoom()) enemies_ |= uint64_t(1) << i;
    }
  }

  State Start() const {
    State s;
    s.cleared = uint64_t(1) << start_;
    s.current = start_;
    s.lo = s.hi = cells_[size_t(start_)].tower;
    s.damage = cells_[size_t(start_)].room.totalDameOfRoom;
    return s;
  }
  bool Won(const State& s) const { return (s.cleared & enemies_) == enemies_; }
  int Index(Move m) const {
    for (size_t i = 0; i < cells_.size(); ++i)
      if (cells_[i].tower == m.tower && cells_[i].floor == m.floor) return int(i);
    return -1;
  }

  // The state after dropping the pair on room j; nothing when the move is illegal or loses.
  std::optional<State> Apply(const State& s, int j) const {
    if (j < 0 || j == s.current) return std::nullopt;
    const Cell& c = cells_[size_t(j)];
    if (c.tower < s.lo - 1 || c.tower > s.hi + 1) return std::nullopt;
    State n = s;
    n.current = j;
    n.lo = std::min(s.lo, c.tower);
    n.hi = std::max(s.hi, c.tower);
    if ((s.cleared >> j) & 1) return n;
    using arena::CharacterType;
    using arena::ItemType;
    const arena::RoomOfTower& r = c.room;
    long long& d = n.damage;
    if (r.typeOfRoom == arena::RoomType::CHARACTER) {
      long long room = r.totalDameOfRoom - (r.characterType == CharacterType::BOSS ? s.bossCut : 0);
      if (room >= d) return std::nullopt;
      d += r.characterType == CharacterType::ENEMYREDUCINGDAME ? -room : room;
    } else {
      long long v = r.itemOfRoom.value;
      switch (r.itemOfRoom.itemType) {
        case ItemType::IncreasedDamage: d += v; break;
        case ItemType::ReducingDamage: d -= v; break;
        case ItemType::XDamage: d += std::max(v - 1, 0LL) * d; break;
        case ItemType::ReducingPercentDamage: d -= (long long)(double(float(d) / 100.f * float(v))); break;
        case ItemType::ReducingDameOfBoss: n.bossCut += v; break;
        case ItemType::LeverSpike:
          for (size_t m = 0; m < cells_.size(); ++m)
            if (cells_[m].room.typeOfRoom == arena::RoomType::ITEM &&
                cells_[m].room.itemOfRoom.itemType == ItemType::SpikeMoveWithLever &&
                cells_[m].room.itemOfRoom.itemColor == r.itemOfRoom.itemColor)
              n.cleared |= uint64_t(1) << m;
          break;
        case ItemType::SpikeMoveWithLever: d -= v; break;
        default: break;
      }
      if (d <= 0) return std::nullopt;
    }
    n.cleared |= uint64_t(1) << j;
    return n;
  }

  // The shortest winning move list, by breadth-first search; nothing when the level cannot be won.
  std::optional<std::vector<Move>> Shortest(size_t* statesSeen = nullptr) const {
    using Key = decltype(State{}.Key());
    std::map<Key, std::pair<Key, int>> from;
    std::map<Key, State> states;
    std::deque<State> queue{Start()};
    from[Start().Key()] = {Start().Key(), -1};
    while (!queue.empty()) {
      State s = queue.front();
      queue.pop_front();
      for (int j = 0; j < int(cells_.size()); ++j) {
        auto n = Apply(s, j);
        if (!n || from.count(n->Key())) continue;
        from[n->Key()] = {s.Key(), j};
        if (Won(*n)) {
          std::vector<Move> moves;
          for (Key k = n->Key(); from[k].second >= 0; k = from[k].first)
            moves.insert(moves.begin(), {cells_[size_t(from[k].second)].tower, cells_[size_t(from[k].second)].floor});
          if (statesSeen) *statesSeen = from.size();
          return moves;
        }
        queue.push_back(*n);
      }
    }
    if (statesSeen) *statesSeen = from.size();
    return std::nullopt;
  }

  // Plays a move list: true when every move is legal, none loses and the last one wins.
  bool Wins(const std::vector<Move>& moves, std::string* why = nullptr) const {
    State s = Start();
    for (size_t i = 0; i < moves.size(); ++i) {
      auto n = Apply(s, Index(moves[i]));
      if (!n) {
        if (why) *why = "move " + std::to_string(i + 1) + " is illegal or loses";
        return false;
      }
      s = *n;
    }
    if (!Won(s) && why) *why = "the moves leave enemy rooms standing";
    return Won(s);
  }
  const std::vector<Cell>& cells() const { return cells_; }

 private:
  std::vector<Cell> cells_;
  int start_ = 0;
  uint64_t enemies_ = 0;
};

}  // namespace arenatest
