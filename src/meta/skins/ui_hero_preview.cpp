#include "meta/skins/ui_hero_preview.h"

#include <cmath>

#include "core/game_config.h"
#include "platform/animation/skeleton_animation.h"
#include "platformer/hero/stick_figure_looks.h"
#include "platformer/hero/stick_figure_renderer.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/ui/ui_rect.h"
#include "platformer/hero/character_state.h"
#include "platformer/hero/mix_skin_manager.h"

VX_REGISTER_COMPONENT(UIHeroPreview)
VX_REGISTER_COMPONENT(SwordView)

namespace {
constexpr float kFigureHeight = 1.3f;  // figure units from the feet to the top of a tall hat
}

namespace {
// The figure lives on the child "Figure": its transform is placed in pixels, and scaling the
// preview's own object would scale its rectangle with it.
vx::GameObject* FigureOf(const vx::Component& c) {
  vx::Transform* t = c.transform().Find("Figure");
  return t ? &t->gameObject() : nullptr;
}
}  // namespace

vx::SkeletonAnimation* UIHeroPreview::skeleton() const {
  vx::GameObject* f = FigureOf(*this);
  return f ? f->GetComponent<vx::SkeletonAnimation>() : nullptr;
}

void UIHeroPreview::Awake() {
  // The scene gives the object its SkeletonAnimation, StickFigureRenderer and an empty UIImage
  // (which holds the figure's place in the interface's drawing order).
  vx::GameObject* f = FigureOf(*this);
  if (auto* figure = f ? f->GetComponent<StickFigureRenderer>() : nullptr) {
    figure->style = isBoy ? "boy" : "girl";
    figure->screenSpace = true;
    figure->sortingLayerName = "UI";
  } else {
    vx::Log::Warning("UIHeroPreview on '" + gameObject().name + "' has no StickFigureRenderer");
  }
  Dress(skin, weapon);
}

void UIHeroPreview::OnEnable() {
  Dress(skin, weapon);
  Place();
}

void UIHeroPreview::Dress(int skinNumber, int weaponNumber) {
  skin = skinNumber;
  weapon = weaponNumber;
  shownSkin_ = skinNumber == -1 ? GameConfig::SelectedSkin() : skinNumber;
  shownWeapon_ = weaponNumber == -2 ? GameConfig::SelectedWeapon() : weaponNumber;
  if (auto* anim = skeleton()) {
    std::string name = std::string(isBoy ? "Char/B" : "Char/G") + std::to_string(shownSkin_);
    std::vector<std::string> parts{name};
    if (shownWeapon_ >= 0) parts.push_back("Sword/S" + std::to_string(shownWeapon_));
    anim->SetCombinedSkin(name, parts);
  }
}

void UIHeroPreview::Play(const std::string& animation, bool loop) {
  auto* anim = skeleton();
  if (!anim || !anim->HasAnimation(animation)) return;
  vx::TrackEntry* e = anim->state().SetAnimation(0, animation, loop);
  if (!loop && e)
    e->onComplete = [life = vx::Ref<UIHeroPreview>(this)](vx::TrackEntry*) {
      if (auto* p = life.Get())
        if (auto* a = p->skeleton()) a->state().SetAnimation(0, CharacterState::Idle, true);
    };
}

void UIHeroPreview::LateUpdate() { Place(); }

void UIHeroPreview::Place() {
  vx::GameObject* f = FigureOf(*this);
  if (!f) return;
  vx::UIArea a = vx::UIRect::AreaOf(gameObject());
  float k = a.size.y / kFigureHeight;
  // Feet on the bottom edge; the fire hero faces right, the ice hero left.
  vx::Transform& t = f->transform();
  t.SetLocalScale({1, 1});
  t.SetPosition({a.position.x + a.size.x * 0.5f, -(a.position.y + a.size.y)});
  vx::Vec2 parentScale = transform().lossyScale();
  t.SetLocalScale({(isBoy ? k : -k) / std::max(1e-4f, std::fabs(parentScale.x)), k / std::max(1e-4f, std::fabs(parentScale.y))});
  t.SetRotation(0);
  if (auto* figure = f->GetComponent<StickFigureRenderer>()) {
    // Just after the widgets of its own object, so the panels behind stay behind.
    if (auto* g = GetComponent<vx::UIGraphic>()) figure->sortingOrder = g->sortingOrder;
  }
}

void SwordView::Draw(vx::Canvas& canvas) {
  vx::UIArea a = Area();
  float alphaAll = EffectiveAlpha();
  if (a.size.y <= 0 || alphaAll <= 0) return;
  const vx::SwordLook& look = vx::StickFigureLooks::Get().Sword(sword);
  // Point up: the blade runs from the guard near the bottom to the top of the rectangle.
  float bladeLength = a.size.y * 0.72f;
  vx::Vec2 guard{a.position.x + a.size.x * 0.5f, a.position.y + a.size.y * 0.78f};
  auto P = [&](vx::Vec2 p) { return vx::Vec2{guard.x + p.y * bladeLength, guard.y - p.x * bladeLength}; };
  std::vector<vx::Vec2> pts;
  for (vx::Vec2 p : look.shape) pts.push_back(P(p));
  if (pts.size() < 3) pts = {P({0, -0.08f}), P({1, 0}), P({0, 0.08f})};
  canvas.ScreenDrawPolyline(pts, 5, look.blade.Darker(0.45f).WithAlpha(alphaAll), true);
  canvas.ScreenFillPolygon(pts, look.blade.WithAlpha(alphaAll));
  vx::Color hilt = vx::Color::Rgb(0x6B, 0x44, 0x23);
  canvas.ScreenDrawLine(guard, {guard.x, guard.y + a.size.y * 0.18f}, a.size.x * 0.12f, hilt.WithAlpha(alphaAll));
  canvas.ScreenDrawLine({guard.x - a.size.x * 0.22f, guard.y}, {guard.x + a.size.x * 0.22f, guard.y}, a.size.x * 0.1f,
                        look.guard.WithAlpha(alphaAll));
}
