// Per-character animation data read from assets/animation/<name>.json: the animation names with
// their lengths in seconds, and the skin names the character has.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vx {

class SkeletonData {
 public:
  std::string name;
  std::map<std::string, float, std::less<>> animations;  // name -> length in seconds
  std::vector<std::string> skins;
  // Named moments inside animations: animation name -> (time in seconds, event name), by time.
  struct EventKey {
    float time;
    std::string name;
  };
  std::map<std::string, std::vector<EventKey>, std::less<>> events;

  bool HasAnimation(std::string_view animation) const { return animations.find(animation) != animations.end(); }
  // Length in seconds, 0 for an unknown animation.
  float Duration(std::string_view animation) const;
  bool HasSkin(std::string_view skin) const;

  // Parses one file; a missing file or a bad entry logs one error naming the file and the field,
  // and the good entries are kept.
  static std::shared_ptr<const SkeletonData> LoadFile(const std::string& path, std::string name);
  // assets/animation/<name>.json of the running engine, loaded once and shared.
  static std::shared_ptr<const SkeletonData> Get(const std::string& name);
  static void ClearCache();
};

}  // namespace vx
