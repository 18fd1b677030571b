// How the HUD and the level's pages switch pages: through the scene's page manager, or the HUD's
// own panels in a scene that has none.
#pragma once
#include <string>

namespace HudPages {
// Shows a page by name ("GamePage", "PausePage", "RevivePage").
void ShowPage(const std::string& name);
// The scene's fade-in has finished (a level started without the transition has none to wait for).
bool FadeDone();
}  // namespace HudPages
