// The kind of the loaded level, as pooled effects and level objects ask it. The level's kind notes
// (a layer up) answer; with no notes in the scene the level is of no special kind.
#pragma once

class LevelKindQuery {
 public:
  virtual ~LevelKindQuery() = default;
  virtual bool IsLevelDarkLight() = 0;
  virtual bool IsLevelRescue() = 0;
};

// The query of the running scene, or nullptr.
LevelKindQuery* CurrentLevelKind();

struct DarkLevelQuery {
  static bool IsLevelDarkLight() {
    LevelKindQuery* q = CurrentLevelKind();
    return q && q->IsLevelDarkLight();
  }
};
