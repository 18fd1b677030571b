/*
 * Switches a scene between named pages by showing and hiding panels. Awake reads the pages and
 * Start gathers the panels and shows the default page; a page requested earlier triggers the
 * gathering itself. Page changes pass through ShowPage(const Page&), which updates the current and
 * previous names, then the panels, then calls onShowPage.
 */
#include "core/pages/ui_manager.h"

#include <SDL.h>

#include <cassert>

#include "core/audio/audio_manager.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/settings_store.h"

VX_REGISTER_COMPONENT(GameTool::UIManager)

namespace GameTool {

void UIManager::Awake() {
  if (!CheckInstance()) return;
  ReadPages();
}

void UIManager::ReadPages() {
  for (auto* p : gameObject().GetComponentsInChildren<UIPage>(true)) pages.push_back(p->ToPage());
}

void UIManager::Start() {
  GatherPanels();
  // GetDefaultPage points into pages, which may move if a woken panel adds one, hence the copy.
  if (const Page* page = GetDefaultPage()) {
    Page copy = *page;
    ShowPage(copy, true);
  }
}

void UIManager::GatherPanels() {
  gathered_ = true;
  panels.clear();
  for (auto* p : gameObject().GetComponentsInChildren<UIPanel>(true)) panels.emplace_back(p);
  for (auto& root : UImodules)
    if (vx::GameObject* o = root.Get())
      for (auto* p : o->GetComponentsInChildren<UIPanel>(true)) panels.emplace_back(p);
}

void UIManager::ShowPage(const std::string& page_name, bool immediate) {
  for (auto& p : pages)
    if (p.name == page_name) {
      // A copy: a panel woken by the change may add pages and move the list.
      Page page = p;
      ShowPage(page, immediate);
      // Must leave here: page_name may refer to previousPage, which the call has just changed.
      return;
    }
}

void UIManager::ShowPage(const Page& page, bool immediate) {
  // Asking for the current page changes no panel and makes no callback.
  if (currentPage == page.name) return;
  if (pages.empty()) return;
  // Asked before this manager started (another component's Start): the panels must be known.
  if (!gathered_) GatherPanels();
  // Names are updated first, so a panel woken below already sees the new page as current.
  previousPage = currentPage;
  currentPage = page.name;
  for (auto& ref : panels) {
    UIPanel* panel = ref.Get();
    if (!panel) continue;
    // Shows is tested first, so a listed panel appears even if it is frozen or also ignored.
    if (page.Shows(panel)) panel->SetVisible(true, immediate);
    else if (page.Ignores(panel) || panel->freez) continue;
    else panel->SetVisible(false, immediate);
  }
  if (onShowPage) onShowPage(page.name);
}

void UIManager::ShowPreviousPage() {
  AudioManager::Instance()->Shot("button");
  // Going back swaps the two names: after A then B, one call shows A and the next shows B.
  ShowPage(previousPage, false);
}

void UIManager::ShowDefaultPage() {
  const Page* page = GetDefaultPage();
  assert(page && "ShowDefaultPage needs a page marked default");
  // Covers builds where assert is compiled out.
  if (!page) return;
  Page copy = *page;
  ShowPage(copy, false);
}

const Page* UIManager::GetDefaultPage() const {
  for (auto& p : pages)
    if (p.default_page) return &p;
  return nullptr;
}

UIPanel* UIManager::FindPanel(const std::string& panel_name) const {
  for (auto& ref : panels)
    if (UIPanel* p = ref.Get(); p && p->gameObject().name == panel_name) return p;
  return nullptr;
}

void UIManager::SetPanelVisible(const std::string& panel_name, bool visible, bool immediate) {
  if (UIPanel* p = FindPanel(panel_name)) p->SetVisible(visible, immediate);
}

void UIManager::FreezPanel(const std::string& panel_name, bool value) {
  if (UIPanel* p = FindPanel(panel_name)) p->freez = value;
}

void UIManager::HideAll() {
  for (auto& ref : panels)
    if (UIPanel* p = ref.Get()) p->SetVisible(false, false);
}

bool UIManager::isRate() const { return vx::SettingsStore::Current().GetInt("RateUs", 0) == 1; }
void UIManager::SetIsRate(bool value) { vx::SettingsStore::Current().SetInt("RateUs", value ? 1 : 0); }

void UIManager::OpenStore() {
  if (url.empty()) {
    vx::Log::Warning("Unable to open URL, invalid OS");
    return;
  }
  // Set before opening, so it is stored in headless runs too, but not when url is empty.
  SetIsRate(true);
  vx::Log::Info("OpenURL " + url);
  if (!vx::Engine::Current().options().headless) SDL_OpenURL(url.c_str());
}

}  // namespace GameTool
