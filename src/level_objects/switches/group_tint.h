// Paints an object's look in a switch group's colour, whatever draws it.
#pragma once
#include "platform/object.h"
#include "platform/render/line_renderer.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/sprite_renderer.h"

inline void TintLook(vx::GameObject* o, vx::Color c) {
  if (!o) return;
  if (auto* s = o->GetComponent<vx::SpriteRenderer>()) s->color = c;
  if (auto* s = o->GetComponent<vx::ShapeRenderer>()) s->fillColor = c;
  if (auto* l = o->GetComponent<vx::LineRenderer>()) l->color = c;
}
