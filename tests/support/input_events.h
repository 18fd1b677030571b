// Device events as SDL delivers them: keys by SDL key name, pad buttons by game-controller name.
#pragma once
#include <SDL.h>

namespace vxtest {

inline SDL_Event Key(const char* name, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = SDL_GetScancodeFromName(name);
  return e;
}

inline SDL_Event PadButton(const char* name, bool down = true) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.button = Uint8(SDL_GameControllerGetButtonFromString(name));
  return e;
}

}  // namespace vxtest
