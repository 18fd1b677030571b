/*
 * Lays background tiles in a row and moves each one that leaves view to the next slot; with three
 * tiles, the first move lands at x 90.
 */
#include "modes/tsunami/bg_manager.h"

#include "platform/object.h"

VX_REGISTER_COMPONENT(BGManager)
VX_REGISTER_COMPONENT(BGItem)

void BGItem::OnBecameInvisible() {
  // A moved tile must be seen before it may move again.
  if (hasSetPos) return;
  BGManager::Instance()->SetPos(*this);
}

void BGManager::ResetBG() {
  indexSetPosBG = 0;
  for (auto& r : listItem)
    if (auto* item = r ? r->GetComponent<BGItem>() : nullptr) SetPos(*item);
}

void BGManager::SetPos(BGItem& item) {
  item.transform().SetPosition({float(indexSetPosBG) * kTileWidth, 0});
  item.hasSetPos = true;
  indexSetPosBG += 1;
}
