// A page: a named group of panels that the page manager shows together. Scene files write each
// page as a GameTool.UIPage component under the manager; the manager reads them into Page records.
#pragma once
#include <string>
#include <vector>

#include "core/pages/ui_panel.h"
#include "platform/fields.h"
#include "platform/lifetime.h"
#include "platform/registry.h"

struct Page {
  std::string name;
  std::vector<vx::Ref<UIPanel>> panels;           // shown with this page
  std::vector<vx::Ref<UIPanel>> ignoring_panels;  // left as they are
  bool default_page = false;                      // shown when the scene starts
  // Carried with the page; page changes do not act on them.
  bool show_ads = false;
  bool setTimeScale = false;
  float timeScale = 1;
  std::string soundtrack;

  bool Shows(const UIPanel* panel) const { return Contains(panels, panel); }
  bool Ignores(const UIPanel* panel) const { return Contains(ignoring_panels, panel); }

 private:
  static bool Contains(const std::vector<vx::Ref<UIPanel>>& list, const UIPanel* panel) {
    for (auto& p : list)
      if (p.Get() == panel) return true;
    return false;
  }
};

namespace GameTool {

// The scene form of one Page: panels are paths of objects that carry a UIPanel.
class UIPage : public vx::Component {
 public:
  VX_TYPE_NAME("GameTool.UIPage")
  std::string pageName;
  std::vector<vx::ObjectRef> panels;
  std::vector<vx::ObjectRef> ignoring_panels;
  bool default_page = false;
  bool show_ads = false;
  bool setTimeScale = false;
  float timeScale = 1;
  std::string soundtrack;

  void Fields(vx::FieldVisitor& f) override {
    f("name", pageName);
    f("panels", panels);
    f("ignoring_panels", ignoring_panels);
    f("default_page", default_page);
    f("show_ads", show_ads);
    f("setTimeScale", setTimeScale);
    f("timeScale", timeScale);
    f("soundtrack", soundtrack);
  }
  // The record; a listed object without a UIPanel is logged and left out.
  Page ToPage() const;
};

}  // namespace GameTool
