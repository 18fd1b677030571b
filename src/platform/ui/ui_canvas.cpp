#include "platform/ui/ui_canvas.h"

#include <map>

#include <algorithm>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/render/render_system.h"
#include "platform/ui/screen_transition.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_selectable.h"

namespace vx {

namespace {
std::vector<UICanvas*>& Canvases() {
  static std::vector<UICanvas*> all;
  return all;
}
// Reused every frame, so a frame allocates nothing once the interface has been seen.
std::vector<UIGraphic*>& DrawList() {
  static std::vector<UIGraphic*> list;
  return list;
}
std::vector<UICanvas*>& SortedCanvases() {
  static std::vector<UICanvas*> sorted;
  return sorted;
}
// What each pointer (the mouse, each finger) holds pressed, in the running engine.
struct HeldPointers {
  std::map<long, Ref<UISelectable>> byPointer;
};
std::map<long, Ref<UISelectable>>& HeldByPointer() { return Engine::Current().State<HeldPointers>().byPointer; }

constexpr int kOrdersPerCanvas = 10000;  // widgets of one canvas get consecutive sorting orders

// Looked at directly rather than through GetComponent: this walk runs only when the interface
// changes, and it would fill every widget's small type cache with one more type.
bool HasCanvas(const GameObject& o) {
  for (auto& c : o.components())
    if (c->IsAlive() && dynamic_cast<const UICanvas*>(c.get())) return true;
  return false;
}

void Collect(Transform& t, UICanvas& canvas, bool isRoot, std::vector<UIGraphic*>& out) {
  GameObject& o = t.gameObject();
  if (!o.IsAlive() || !o.activeSelf()) return;
  if (!isRoot && HasCanvas(o)) return;  // a nested canvas orders its own tree
  for (auto& c : o.components()) {
    auto* g = dynamic_cast<UIGraphic*>(c.get());
    if (!g || !g->IsAlive() || !g->enabled()) continue;
    if (g->sortingLayerName != canvas.sortingLayerName) g->sortingLayerName = canvas.sortingLayerName;
    g->sortingOrder = canvas.sortingOrder * kOrdersPerCanvas + int(out.size() % kOrdersPerCanvas);
    out.push_back(g);
  }
  for (Transform* child : t.children()) Collect(*child, canvas, false, out);
}

bool Under(const UIGraphic& g, const void* root) {
  for (const Transform* t = &g.transform(); t; t = t->parent())
    if (&t->gameObject() == root) return true;
  return false;
}

UISelectable* SelectableOf(UIGraphic& hit) {
  for (const Transform* t = &hit.transform(); t; t = t->parent())
    for (auto& c : t->gameObject().components())
      if (auto* s = dynamic_cast<UISelectable*>(c.get()); s && s->IsAlive() && s->isActiveAndEnabled()) return s;
  return nullptr;
}
}  // namespace

const std::vector<UICanvas*>& UICanvas::All() { return Canvases(); }

void UICanvas::OnEnable() {
  gameObject().WatchSubtree();
  Canvases().push_back(this);
}
void UICanvas::OnDisable() { std::erase(Canvases(), this); }

void UICanvas::Update() {
  if (!Canvases().empty() && Canvases().front() == this) UIEventSystem::Process();
}

Vec2 UICanvas::WindowToReference(Vec2 p) {
  if (!Engine::HasCurrent()) return p;
  Engine& e = Engine::Current();
  if (e.render().isOpen()) return e.render().WindowToReference(p);
  // Headless without a drawing target: the window is the configured size.
  const EngineOptions& o = e.options();
  float w = float(std::max(1, o.width)), h = float(std::max(1, o.height));
  float s = std::min(w / kReferenceSize.x, h / kReferenceSize.y);
  Vec2 offset{(w - kReferenceSize.x * s) * 0.5f, (h - kReferenceSize.y * s) * 0.5f};
  return (p - offset) / s;
}

UIArea UICanvas::Area() const {
  if (fitWindow) return WindowArea();
  return {{0, 0}, kReferenceSize};
}

UIArea UICanvas::WindowArea() {
  if (!Engine::HasCurrent()) return {{0, 0}, kReferenceSize};
  Vec2 win = Engine::Current().render().WindowSize();
  if (win.x <= 0 || win.y <= 0) return {{0, 0}, kReferenceSize};
  float s = std::min(win.x / kReferenceSize.x, win.y / kReferenceSize.y);
  Vec2 size = win / s;
  return {(kReferenceSize - size) * 0.5f, size};
}

Vec2 UICanvas::PointerPosition() { return WindowToReference(Engine::Current().input().pointer().position); }

namespace {
// What the draw list was built from: each canvas with its subtree's epoch and its sorting.
struct DrawOrderKey {
  std::vector<UICanvas*> canvases;
  std::vector<unsigned long> epochs;
  std::vector<std::string> layers;
  std::vector<int> orders;
};
DrawOrderKey& BuiltFrom() {
  static DrawOrderKey key;
  return key;
}
// True when the list still stands; otherwise remembers what the new one is built from.
bool DrawOrderStands() {
  DrawOrderKey& k = BuiltFrom();
  const auto& all = Canvases();
  bool same = k.canvases == all;
  for (size_t i = 0; same && i < all.size(); ++i)
    same = k.epochs[i] == all[i]->gameObject().subtreeEpoch() && k.layers[i] == all[i]->sortingLayerName &&
           k.orders[i] == all[i]->sortingOrder;
  if (same) return true;
  k.canvases.assign(all.begin(), all.end());
  k.epochs.resize(all.size());
  k.layers.resize(all.size());
  k.orders.resize(all.size());
  for (size_t i = 0; i < all.size(); ++i) {
    k.epochs[i] = all[i]->gameObject().subtreeEpoch();
    k.layers[i] = all[i]->sortingLayerName;
    k.orders[i] = all[i]->sortingOrder;
  }
  return false;
}
}  // namespace

const std::vector<UIGraphic*>& UIEventSystem::BuildDrawOrder() {
  // Rebuilt only when the interface tree changed: walking it every frame was most of a frame.
  if (DrawOrderStands()) return DrawList();
  auto& sorted = SortedCanvases();
  sorted.assign(Canvases().begin(), Canvases().end());
  const ProjectSettings& project = Engine::Current().project();
  auto before = [&](UICanvas* a, UICanvas* b) {
    int la = project.SortingLayerIndex(a->sortingLayerName), lb = project.SortingLayerIndex(b->sortingLayerName);
    return la != lb ? la < lb : a->sortingOrder < b->sortingOrder;
  };
  // A stable insertion sort: a handful of canvases, and std::stable_sort takes a buffer from the heap.
  for (size_t i = 1; i < sorted.size(); ++i)
    for (size_t j = i; j > 0 && before(sorted[j], sorted[j - 1]); --j) std::swap(sorted[j], sorted[j - 1]);
  auto& list = DrawList();
  list.clear();
  for (UICanvas* c : sorted)
    if (c->IsAlive() && c->gameObject().activeInHierarchy()) Collect(c->transform(), *c, true, list);
  return list;
}

namespace {
UIGraphic* RaycastList(const std::vector<UIGraphic*>& list, Vec2 point) {
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    UIGraphic* g = *it;
    if (!g->raycastTarget || !g->IsAlive() || !g->isActiveAndEnabled() || !g->GroupsBlockRaycasts()) continue;
    if (g->Area().Contains(point)) return g;
  }
  return nullptr;
}
}  // namespace

UIGraphic* UIEventSystem::Raycast(Vec2 point) { return RaycastList(BuildDrawOrder(), point); }

void UIEventSystem::Process() {
  const auto& list = BuildDrawOrder();
  // A covering transition swallows the pointers, so nothing is pressed through it.
  bool covered = ScreenTransition::AnyCovering();
  // An overlay that holds the input lets only its own widgets (drawn over the cover) take pointers.
  const Input& input = Engine::Current().input();
  bool modal = input.modal();
  const void* modalRoot = input.modalUiRoot();
  auto& heldBy = HeldByPointer();
  for (const Input::Pointer& ptr : input.rawPointers()) {
    // A pointer that neither goes down nor holds anything has nothing to do here (no hover).
    auto entry = heldBy.find(ptr.id);
    if (!ptr.pressed && entry == heldBy.end()) continue;
    Vec2 pos = UICanvas::WindowToReference(ptr.position);
    UISelectable* over = nullptr;
    if (modal ? modalRoot != nullptr : !covered)
      if (UIGraphic* hit = RaycastList(list, pos); hit && (!modal || Under(*hit, modalRoot))) over = SelectableOf(*hit);
    Ref<UISelectable>& held = entry != heldBy.end() ? entry->second : heldBy[ptr.id];
    if (ptr.pressed) {
      if (UISelectable* old = held.Get()) old->pressed_ = false;
      held.Reset(over && over->IsInteractable() ? over : nullptr);
      if (UISelectable* s = held.Get()) s->OnPointerDown(pos);
    } else if (ptr.down) {
      if (UISelectable* s = held.Get()) s->OnDrag(pos);
    }
    if (UISelectable* s = held.Get()) s->pressed_ = ptr.down && over == s;
    if (!ptr.down) {
      UISelectable* s = held.Get();
      heldBy.erase(ptr.id);
      if (s) {
        s->pressed_ = false;
        bool click = ptr.released && over == s && s->IsInteractable();
        Ref<UISelectable> alive(s);
        s->OnPointerUp(pos);
        if (click && alive) s->OnClick();
      }
    }
  }
}

}  // namespace vx

VX_REGISTER_COMPONENT(vx::UICanvas)
VX_REGISTER_COMPONENT(vx::UICanvasGroup)
