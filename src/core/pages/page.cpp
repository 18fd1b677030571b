/*
 * Converts the scene form of a page into the Page record the manager works with, resolving object
 * paths to panels on the way.
 */
#include "core/pages/page.h"

#include "platform/log.h"
#include "platform/object.h"

VX_REGISTER_COMPONENT(GameTool::UIPage)

namespace GameTool {

namespace {
// Keeps scene order and does not drop duplicates. The page and field names serve only the warning.
void Collect(const std::vector<vx::ObjectRef>& refs, std::vector<vx::Ref<UIPanel>>& out, const UIPage& page,
             const char* field) {
  for (auto& r : refs) {
    vx::GameObject* o = r.Get();
    if (!o) continue;  // the scene loader already reported a path that leads nowhere
    if (auto* panel = o->GetComponent<UIPanel>()) {
      out.emplace_back(panel);
      continue;
    }
    vx::Log::Warning("page '" + page.pageName + "' (" + page.gameObject().name + ") field '" + field + "': '" +
                     r.path + "' has no UIPanel");
  }
}
}  // namespace

// Paths are resolved at this moment, so the listed objects must already exist.
Page UIPage::ToPage() const {
  Page p;
  p.name = pageName;
  Collect(panels, p.panels, *this, "panels");
  Collect(ignoring_panels, p.ignoring_panels, *this, "ignoring_panels");
  p.default_page = default_page;
  p.show_ads = show_ads;
  p.setTimeScale = setTimeScale;
  p.timeScale = timeScale;
  p.soundtrack = soundtrack;
  return p;
}

}  // namespace GameTool
