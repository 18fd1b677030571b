/*
 * Shows a reward as a badge from which icons fly to the matching bar, and adds the reward to the
 * player's totals as the icons land. ShowItemsUI records a Flight and pops the badge in;
 * StartIcons then launches the icons one by one, Land credits a share for each, and Finish removes
 * the flight and runs the caller's callback. Tween callbacks find their flight by id, since
 * flights_ can change while they wait. Icons and badges go back to queues for reuse. A flight cut
 * off by OnDestroy still has its remainder credited.
 */
#include "meta/rewards/add_item_effect_manager.h"

#include <algorithm>

#include "core/audio/audio_manager.h"
#include "core/event_dispatcher.h"
#include "core/game_config.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/routine.h"
#include "platform/tween.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

VX_REGISTER_COMPONENT(AddItemEffectManager)

namespace {
constexpr vx::Vec2 kIconSize{56, 56};

// Catmull-Rom through a, b, c, with the ends mirrored so the path starts and ends on them.
vx::Vec2 CatmullRom(vx::Vec2 a, vx::Vec2 b, vx::Vec2 c, float t) {
  // Uniform Catmull-Rom between p1 and p2: u = 0 gives exactly p1 and u = 1 exactly p2, while p0
  // and p3 only shape the tangents.
  auto segment = [](vx::Vec2 p0, vx::Vec2 p1, vx::Vec2 p2, vx::Vec2 p3, float u) {
    float u2 = u * u, u3 = u2 * u;
    return (p1 * 2.f + (p2 - p0) * u + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * u2 + (p1 * 3.f - p0 - p2 * 3.f + p3) * u3) *
           0.5f;
  };
  // Each outer point is the middle one reflected through an end. With a = (0, 0) and b = (10, 20),
  // before is (-10, -20).
  vx::Vec2 before = a * 2.f - b, after = c * 2.f - b;
  t = std::clamp(t, 0.f, 1.f);
  // The two halves of t each cover one segment: 0.25 lies within the stretch from a to b, 0.5
  // gives b itself, and 1 gives c.
  if (t < 0.5f) return segment(before, a, b, c, t * 2.f);
  return segment(a, b, c, after, t * 2.f - 1.f);
}

// Writes the point straight into anchoredPosition, which fits objects anchored at {0, 0} as the
// icons and badges here are. It assumes their parent layer shares the screen's origin.
void Place(vx::GameObject& o, vx::Vec2 screenPoint) {
  if (auto* r = o.GetComponent<vx::UIRect>()) r->anchoredPosition = screenPoint;
}

void Sound(const std::string& clip) {
  if (GameTool::AudioManager::Exists()) GameTool::AudioManager::Instance()->Shot(clip);
}
}  // namespace

void AddItemEffectManager::Fields(vx::FieldVisitor& f) {
  f("itemSprites", itemSprites);
  f("coinBarTarget", coinBarTarget);
  f("heartBarTarget", heartBarTarget);
  f("magnetBarTarget", magnetBarTarget);
  f("coinBarObject", coinBarObject);
  f("heartBarObject", heartBarObject);
  f("magnetBarObject", magnetBarObject);
  f("rewardItemPanel", rewardItemPanel);
  f("itemRewardUIRect", itemRewardUIRect);
  f("canvasForUI", canvasForUI);
  f("maxItems", maxItems);
  f("flightSeconds", flightSeconds);
  f("iconSpacing", iconSpacing);
}

// Parent of the icons and badges: the reward panel if one is set, otherwise this object itself.
vx::GameObject* AddItemEffectManager::Layer() { return rewardItemPanel ? rewardItemPanel.Get() : &gameObject(); }

void AddItemEffectManager::Awake() {
  if (!CheckInstance()) return;
  for (int i = 0; i < maxItems; ++i) {
    vx::GameObject* icon = TakeIcon();
    iconQueue_.emplace_back(icon);
  }
  badgeQueue_.emplace_back(TakeBadge());
}

// Hands out a queued icon, dropping entries whose object has since been destroyed, and creates one
// when the queue runs out. The icon comes back inactive in either case, and the caller sets its
// parent, sprite and position.
vx::GameObject* AddItemEffectManager::TakeIcon() {
  while (!iconQueue_.empty()) {
    vx::GameObject* o = iconQueue_.back().Get();
    iconQueue_.pop_back();
    if (o) return o;
  }
  vx::GameObject* o = vx::Engine::Current().CreateObject("FlyingIcon", &Layer()->transform());
  auto* r = o->AddComponent<vx::UIRect>();
  r->anchorMin = r->anchorMax = {0, 0};
  r->sizeDelta = kIconSize;
  // Icons cross the screen above other controls, so they must not catch taps.
  o->AddComponent<vx::UIImage>()->raycastTarget = false;
  o->SetActive(false);
  return o;
}

// Works like TakeIcon, but builds a small plate with two children. ShowItemsUI looks these up by
// the names "Icon" and "Text", so the names must stay the same in both places.
vx::GameObject* AddItemEffectManager::TakeBadge() {
  while (!badgeQueue_.empty()) {
    vx::GameObject* o = badgeQueue_.back().Get();
    badgeQueue_.pop_back();
    if (o) return o;
  }
  auto& e = vx::Engine::Current();
  vx::GameObject* o = e.CreateObject("RewardBadge", &Layer()->transform());
  auto* r = o->AddComponent<vx::UIRect>();
  r->anchorMin = r->anchorMax = {0, 0};
  r->sizeDelta = {260, 96};
  auto* back = o->AddComponent<vx::UIImage>();
  back->color = vx::Color::Rgb(0xFF, 0xF6, 0xE2);
  back->cornerRadius = 48;
  back->outlineWidth = 3;
  back->outlineColor = vx::Color::Rgb(0x6E, 0x4A, 0x26);
  back->lowerEdge = 6;
  back->raycastTarget = false;
  vx::GameObject* icon = e.CreateObject("Icon", &o->transform());
  auto* ir = icon->AddComponent<vx::UIRect>();
  ir->anchorMin = ir->anchorMax = {0, 0.5f};
  ir->anchoredPosition = {50, -2};
  ir->sizeDelta = {64, 64};
  icon->AddComponent<vx::UIImage>()->raycastTarget = false;
  vx::GameObject* text = e.CreateObject("Text", &o->transform());
  auto* tr = text->AddComponent<vx::UIRect>();
  // The text stretches with the badge but is 90 narrower, leaving 170 of the 260 width, and is
  // shifted right to make room for the icon.
  tr->anchorMin = {0, 0};
  tr->anchorMax = {1, 1};
  tr->sizeDelta = {-90, 0};
  tr->anchoredPosition = {40, -2};
  auto* t = text->AddComponent<vx::UIText>();
  t->fontSize = 50;
  t->color = vx::Color::Rgb(0x3B, 0x2A, 0x5A);
  o->SetActive(false);
  return o;
}

// itemSprites has to follow the order of ItemType starting at Coin. A kind below Coin gives a
// negative difference, which becomes a huge size_t and so fails the range check like one that is
// too large. The static empty string gives the returned reference something lasting to refer to.
const std::string& AddItemEffectManager::SpriteOf(ItemType kind) const {
  static const std::string none;
  size_t i = size_t(int(kind) - int(ItemType::Coin));
  return i < itemSprites.size() ? itemSprites[i] : none;
}

// Centre of the bar for this kind, or a fixed point if no bar is set. Kinds other than coin and
// heart use the magnet bar, which suffices because ShowItemsUI lets just those three through.
vx::Vec2 AddItemEffectManager::TargetOf(ItemType kind) const {
  const vx::ObjectRef& r = kind == ItemType::Coin ? coinBarTarget : kind == ItemType::Heart ? heartBarTarget : magnetBarTarget;
  if (r) return vx::UIRect::AreaOf(*r.Get()).Center();
  return {120, 48};
}

vx::Vec2 AddItemEffectManager::BadgePoint() const {
  if (itemRewardUIRect) return vx::UIRect::AreaOf(*itemRewardUIRect.Get()).Center();
  return {640, 300};
}

// The pointer refers into flights_ and is good only until a flight is added or removed; anything
// that waits should keep the id instead.
AddItemEffectManager::Flight* AddItemEffectManager::FlightOf(int id) {
  for (auto& f : flights_)
    if (f.id == id) return &f;
  return nullptr;
}

int AddItemEffectManager::pendingIcons() const {
  int n = 0;
  for (auto& f : flights_) n += std::max(0, f.icons - f.landed);
  return n;
}

// Sum promised for this kind but not yet in the player's totals: a flight of 100 with 42 credited
// adds 58.
int AddItemEffectManager::Owed(ItemType kind) const {
  int n = 0;
  for (auto& f : flights_)
    if (f.kind == kind) n += f.value - f.credited;
  return n;
}

// Begins one reward display; several may run at once. Kinds other than coin, heart and magnet
// return at once, without calling callBack. Nothing is credited yet, so until the icons land the
// amount shows up in Owed.
void AddItemEffectManager::ShowItemsUI(ItemType itemType, int amountItem, int valueReward, std::function<void()> callBack) {
  if (itemType != ItemType::Coin && itemType != ItemType::Heart && itemType != ItemType::Magnet) return;
  vx::GameObject* layer = Layer();
  layer->SetActive(true);
  vx::GameObject* badge = TakeBadge();
  badge->transform().SetParent(&layer->transform(), false);
  Place(*badge, BadgePoint());
  if (vx::Transform* icon = badge->transform().Find("Icon"))
    if (auto* img = icon->gameObject().GetComponent<vx::UIImage>()) img->sprite = SpriteOf(itemType);
  if (vx::Transform* text = badge->transform().Find("Text"))
    if (auto* t = text->gameObject().GetComponent<vx::UIText>())
      t->text = "+" + std::to_string(valueReward) + (itemType == ItemType::Magnet ? "s" : "");
  if (itemType == ItemType::Heart && heartBarObject) heartBarObject->SetActive(true);
  badge->transform().SetLocalScale({0, 0});
  badge->SetActive(true);
  ++countShowUI;

  Flight f;
  f.id = nextId_++;
  f.kind = itemType;
  f.value = std::max(0, valueReward);
  // Never more icons than units, so each icon carries at least 1: 10 icons asked for a reward of 3
  // become 3. Zero icons is allowed, and StartIcons then credits the whole amount.
  f.icons = std::max(0, std::min(amountItem, valueReward));
  f.callBack = std::move(callBack);
  f.badge.Reset(badge);
  flights_.push_back(std::move(f));
  int id = flights_.back().id;
  // The icons wait until the badge has popped in. The callback takes the id, not a pointer, as
  // another ShowItemsUI call could move the flights in memory.
  vx::Tweens::Scale(badge->transform(), 1.f, 0.2f)
      .SetEase(vx::Ease::OutBack)
      .SetUpdate(true)
      .OnComplete([self = vx::Ref<AddItemEffectManager>(this), id] {
        if (auto* m = self.Get()) m->StartIcons(id);
      });
}

void AddItemEffectManager::StartIcons(int id) {
  Flight* f = FlightOf(id);
  if (!f) return;
  if (f->icons <= 0) {
    // Nothing to fly: what was promised is credited at once.
    if (f->value > 0) Credit(f->kind, f->value);
    // Marked as credited before Finish, which erases the flight; f must not be used after that
    // call.
    f->credited = f->value;
    Finish(id);
    return;
  }
  vx::GameObject* badge = f->badge.Get();
  vx::Vec2 start = badge ? vx::UIRect::AreaOf(*badge).Center() : BadgePoint();
  // All icons are taken and given their paths now, but they stay inactive until their launch, so
  // those still waiting are not seen.
  for (int i = 0; i < f->icons; ++i) {
    vx::GameObject* icon = TakeIcon();
    icon->transform().SetParent(&Layer()->transform(), false);
    vx::Vec2 target = TargetOf(f->kind);
    // The middle point of the path varies per icon so they spread out: up to 120 to either side,
    // and up to half of the way in y. From y 300 to a target at 700, it lies between 300 and 500.
    vx::Vec2 bend{start.x + vx::Random::Range(-120.f, 120.f), start.y + vx::Random::Range(0.f, (target.y - start.y) * 0.5f)};
    if (auto* img = icon->GetComponent<vx::UIImage>()) img->sprite = SpriteOf(f->kind);
    auto launch = [self = vx::Ref<AddItemEffectManager>(this), iconRef = vx::Ref<vx::GameObject>(icon), start, bend, target,
                   id] {
      auto* m = self.Get();
      vx::GameObject* o = iconRef.Get();
      if (!m || !o) return;
      Place(*o, start);
      o->transform().SetLocalScale({1, 1});
      o->SetActive(true);
      vx::Tweens::Scale(o->transform(), 0.5f, m->flightSeconds).SetUpdate(true);
      // The tween's getter and setter share this value, and it has to outlive the launch call,
      // hence the shared pointer.
      auto progress = std::make_shared<float>(0.f);
      vx::Tweens::To([progress] { return *progress; },
                     [progress, iconRef, start, bend, target](float t) {
                       *progress = t;
                       if (auto* g = iconRef.Get()) Place(*g, CatmullRom(start, bend, target, t));
                     },
                     1.f, m->flightSeconds, o)
          .SetEase(vx::Ease::InOutQuad)
          .SetUpdate(true)
          .OnComplete([self, iconRef, id] {
            // Land takes a null icon too, so the landing would still be counted and its share
            // credited.
            if (auto* mm = self.Get()) mm->Land(id, iconRef.Get());
          });
    };
    // The first icon leaves at once and the rest at multiples of iconSpacing; with 0.1 the third
    // one starts after 0.2.
    if (i == 0) launch();
    else vx::Tweens::DelayedCall(iconSpacing * float(i), launch, icon).SetUpdate(true);
  }
}

// Adds to the saved totals and nothing more; posting the update events is up to the caller.
// Amounts of zero or less are ignored.
void AddItemEffectManager::Credit(ItemType kind, int amount) {
  if (amount <= 0) return;
  switch (kind) {
    case ItemType::Coin: GameConfig::SetGold(GameConfig::Gold() + float(amount)); break;
    case ItemType::Heart: GameConfig::SetHeart(GameConfig::Heart() + float(amount)); break;
    case ItemType::Magnet: GameConfig::SetMagnetTime(GameConfig::MagnetTime() + float(amount)); break;
  }
}

void AddItemEffectManager::Land(int id, vx::GameObject* icon) {
  // The icon is put back even if its flight no longer exists, so it can be used again.
  if (icon) {
    vx::Tweens::Kill(icon->transform());
    icon->SetActive(false);
    iconQueue_.emplace_back(icon);
  }
  Flight* f = FlightOf(id);
  if (!f || f->landed >= f->icons) return;
  ++f->landed;
  // Even shares; the last icon carries what the split left over.
  int share = f->landed == f->icons ? f->value - f->credited : f->value / f->icons;
  Credit(f->kind, share);
  f->credited += share;
  Sound(f->kind == ItemType::Coin ? "Diamon" : "HeartCollect");
  const vx::ObjectRef& bar = f->kind == ItemType::Coin ? coinBarTarget : f->kind == ItemType::Heart ? heartBarTarget : magnetBarTarget;
  if (vx::GameObject* target = bar.Get()) {
    // Icons can land faster than the bar's bump takes, so the previous bump is ended before a new
    // one starts from 1.2.
    vx::Tweens::Kill(target->transform(), true);
    target->transform().SetLocalScale({1.2f, 1.2f});
    vx::Tweens::Scale(target->transform(), 1.f, 0.2f).SetEase(vx::Ease::OutBack).SetUpdate(true);
  }
  // Posted after Credit, so listeners read the new totals. UpdateCoin goes out for every kind,
  // UpdateMagnetTime for magnets alone.
  GameTool::EventDispatcherExtension::PostEvent(this, EventID::UpdateCoin);
  if (f->kind == ItemType::Magnet) GameTool::EventDispatcherExtension::PostEvent(this, EventID::UpdateMagnetTime);
  // Has to be the last step, because Finish erases the flight f points to.
  if (f->landed == f->icons) Finish(id);
}

void AddItemEffectManager::Finish(int id) {
  Flight* f = FlightOf(id);
  if (!f) return;
  if (vx::GameObject* badge = f->badge.Get()) {
    badge->SetActive(false);
    badgeQueue_.emplace_back(badge);
  }
  // Moved out first, since erasing the flight would destroy it. It is called at the very end, when
  // the flight is gone and the panel settled, so a callback that starts another reward finds
  // consistent state and its panel is not hidden again.
  std::function<void()> callBack = std::move(f->callBack);
  std::erase_if(flights_, [id](const Flight& x) { return x.id == id; });
  countShowUI = std::max(0, countShowUI - 1);
  // The panel and the heart bar are shared by all flights, so they are hidden only when the last
  // one ends.
  if (countShowUI == 0) {
    if (rewardItemPanel) rewardItemPanel->SetActive(false);
    if (heartBarObject) heartBarObject->SetActive(false);
  }
  if (callBack) callBack();
}

void AddItemEffectManager::OnDestroy() {
  // Going away mid-flight (a scene change): whatever had not landed is credited now, quietly;
  // the listeners of this scene are already gone.
  for (auto& f : flights_)
    if (f.credited < f.value) Credit(f.kind, f.value - f.credited);
  flights_.clear();
}
