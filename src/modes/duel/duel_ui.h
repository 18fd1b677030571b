// Small helpers the duel's screens share: texts, visibility and buttons of referenced objects,
// world points on the reference screen, and the way home.
#pragma once
#include <functional>
#include <string>

#include "platform/fields.h"
#include "platform/math.h"

namespace vx {
class UIButton;
class UIRect;
}  // namespace vx

namespace duelui {
void SetText(const vx::ObjectRef& r, const std::string& text);
std::string Text(const vx::ObjectRef& r);
void SetActive(const vx::ObjectRef& r, bool active);
bool IsActive(const vx::ObjectRef& r);
vx::UIButton* ButtonOf(const vx::ObjectRef& r);
vx::UIRect* RectOf(const vx::ObjectRef& r);
void OnClick(const vx::ObjectRef& r, std::function<void()> fn);
// "+1500": a coin amount on a button or a popup.
std::string PlusText(long v);
// A float the way the price label writes it: "3000", "2.5".
std::string FloatText(float v);
// A world point in reference pixels.
vx::Vec2 WorldToScreen(vx::Vec2 world);
// An interstitial (when there is an ad service), then the banner goes and the home scene loads.
void GoHome();
}  // namespace duelui
