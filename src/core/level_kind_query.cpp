/*
 * Finds the current engine's LevelKindQuery, or null without an engine.
 */
#include "core/level_kind_query.h"

#include "platform/engine.h"

LevelKindQuery* CurrentLevelKind() {
  if (!vx::Engine::HasCurrent()) return nullptr;
  return vx::Engine::Current().FindInterface<LevelKindQuery>();
}
