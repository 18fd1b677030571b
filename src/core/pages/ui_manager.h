// The page manager of a scene: panels grouped into named pages ("PausePage", "RevivePage"), one
// page shown at a time. Showing a page shows its panels and hides every other panel of the scene
// that the page neither ignores nor finds frozen.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/pages/page.h"
#include "core/pages/ui_panel.h"
#include "core/singleton.h"
#include "platform/fields.h"

namespace GameTool {

class UIManager : public SingletonComponent<UIManager> {
 public:
  VX_TYPE_NAME("GameTool.UIManager")

  std::vector<vx::ObjectRef> UImodules;  // extra roots whose panels also belong here
  std::vector<vx::Ref<UIPanel>> panels;  // gathered at start
  std::vector<Page> pages;               // read from the GameTool.UIPage components below this object
  std::string currentPage;
  std::string previousPage;
  std::string url;  // store address for OpenStore
  // Called after every page change with the new page's name; owned by this manager.
  std::function<void(const std::string&)> onShowPage = [](const std::string&) {};

  void Fields(vx::FieldVisitor& f) override {
    f("UImodules", UImodules);
    f("url", url);
  }
  void Awake() override;
  void Start() override;

  void ShowPage(const std::string& page_name) { ShowPage(page_name, false); }
  // The first page of that name; an unknown name does nothing.
  void ShowPage(const std::string& page_name, bool immediate);
  void ShowPage(const Page& page, bool immediate);
  // Plays "button", then shows the page shown before the current one.
  void ShowPreviousPage();
  void ShowDefaultPage();
  // The first page marked default, or nullptr.
  const Page* GetDefaultPage() const;
  const std::string& GetCurrentPage() const { return currentPage; }
  // The first panel whose object has that name; an unknown name does nothing.
  void SetPanelVisible(const std::string& panel_name, bool visible, bool immediate);
  void FreezPanel(const std::string& panel_name, bool value);
  // Hides every panel, frozen or not.
  void HideAll();
  // Stored "RateUs" is 1.
  bool isRate() const;
  void SetIsRate(bool value);
  void OpenStore();

  // Collects the panels below this object and below every UImodules root, hidden ones included.
  void GatherPanels();

 private:
  UIPanel* FindPanel(const std::string& panel_name) const;
  void ReadPages();
  bool gathered_ = false;
};

}  // namespace GameTool
