/*
 * Logs each requested address, records it in the running engine's state and passes it to SDL
 * unless headless.
 */
#include "platform/services/url_opener.h"

#include <SDL.h>

#include "platform/engine.h"
#include "platform/log.h"

namespace vx {

namespace {
struct OpenedUrls {
  std::vector<std::string> urls;
};
}  // namespace

void UrlOpener::Open(const std::string& url) {
  Log::Info("OpenURL " + url);
  if (!Engine::HasCurrent()) return;
  Engine& e = Engine::Current();
  e.State<OpenedUrls>().urls.push_back(url);
  if (!e.options().headless) SDL_OpenURL(url.c_str());
}

const std::vector<std::string>& UrlOpener::Opened() {
  // Static, so the returned reference stays valid when there is no engine.
  static const std::vector<std::string> none;
  return Engine::HasCurrent() ? Engine::Current().State<OpenedUrls>().urls : none;
}

}  // namespace vx
