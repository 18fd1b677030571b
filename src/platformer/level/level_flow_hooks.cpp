/*
 * Passes the level flow's two scene changes on to SceneMgr.
 */
#include "platformer/level/level_flow_hooks.h"

#include "core/scene_flow/scene_mgr.h"

void LevelFlowHooks::LoadScene(int level) { SceneMgr::LoadScene(level); }
void LevelFlowHooks::LoadSceneHome() { SceneMgr::LoadSceneHome(); }
