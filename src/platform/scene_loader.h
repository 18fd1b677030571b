// Builds objects from scene and template documents (JSON) and copies live objects.
//
// An object is written as
//   {"name": "Lamp", "tag": "Untagged", "layer": 8 | "Props", "active": true,
//    "position": [x, y], "rotation": 0, "scale": [1, 1],
//    "template": "Lamp",                        // start from assets/templates/Lamp.json
//    "components": [{"type": "ShapeRenderer", "radius": 0.5}],
//    "children": [ ...objects ]}
// With "template", the object's own entries override the template's: a component of a type the
// template has merges its fields, a child with a template child's name merges recursively, and
// anything else is added. Object references are paths of names ("Lamp/Glow"), looked up from
// the template's root inside a template and from the scene's roots in a scene. A tag must be one
// the project declares (project.json "tags"); any other is an error and the object stays
// "Untagged".
// Parsed templates and scene files, the merges made from them and where each entry's keys and
// fields were found are kept as long as the engine: later copies of a template and later loads
// of an unchanged scene copy no JSON and look nothing up by name, and report the same problems.
#pragma once
#include <map>
#include <string_view>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine.h"

namespace vx {

class SceneLoader {
 public:
  explicit SceneLoader(Engine& engine) : engine_(engine) {}

  // Builds a scene document's objects into scene. Returns false (logged) for an unreadable or
  // malformed file; bad entries inside a readable file are logged and skipped, never fatal.
  bool LoadSceneFile(const std::string& file, Scene& scene);
  // Builds a copy of a template; nullptr (logged) when it is missing or malformed.
  GameObject* BuildTemplate(const std::string& templateName, Scene& scene, Transform* parent);
  // Builds one object document (scene-file form) under parent.
  GameObject* BuildObject(const nlohmann::json& doc, const std::string& file, Scene& scene, Transform* parent);
  // The document form of a live object, fields included.
  static nlohmann::json Serialize(const GameObject& object);
  bool TemplateExists(const std::string& name) const;
  // Reads a template ahead of its first copy, so the copy is built from memory. Quiet: whatever
  // is wrong with it is reported when a copy is built.
  void Prepare(const std::string& templateName);

  // The loader's own bookkeeping, shared with its helpers.
  // Where an object sits in its file ("objects[2] 'Door'.children[0]"), spelled out only for a
  // message: most builds report nothing.
  struct Where {
    const Where* up = nullptr;  // the parent object's place, for a child
    size_t index = 0;           // the child's index, or the scene object's
    bool inScene = false;       // a scene's "objects[i]" rather than a lone "object"
    const std::string* name = nullptr;  // set once the object's name is read
    mutable int place = -1;     // its copy in places_, once a reference needs one
    std::string Text() const;
    std::string Here() const { return Text() + " '" + *name + "'"; }
  };
  struct TemplateInfo;

 private:
  // A reference to resolve once the whole tree exists, with where it was written (spelled out
  // only if it is not found).
  struct PendingRef {
    ObjectRef* ref;
    std::vector<ObjectRef>* list;
    size_t index;
    Ref<GameObject> contextRoot;
    const std::string* file;
    int place;
    size_t component;
  };
  // An object's place kept past its Build, for the message of a reference it holds.
  struct Place {
    int up;
    size_t index;
    bool inScene;
    std::string name;
  };
  int PlaceOf(const Where& where);
  std::string PlaceText(int place) const;
  TemplateInfo* LoadTemplate(std::string_view name, bool reportMissing = true, bool reportBad = true);
  // The template's document on top of the template it is built on (once that loaded); nullptr
  // (logged) when it cannot be had. kept: the document lives as long as the engine.
  const nlohmann::json* ExpandedTemplate(TemplateInfo& info, bool& kept);
  static nlohmann::json Merge(const nlohmann::json& base, const nlohmann::json& over);
  // kept: doc lives as long as the engine (a template's), so merges made from it can be kept too.
  GameObject* Build(const nlohmann::json& doc, bool kept, const std::string& file, Where where, Scene& scene,
                    Transform* parent, GameObject* contextRoot, int depth);
  GameObject* BuildRoot(const nlohmann::json& doc, bool kept, const std::string& file, Scene& scene, Transform* parent);
  void ResolveRefs(Scene& scene);

  Engine& engine_;
  std::vector<PendingRef> pending_;
  std::vector<Place> places_;
};

}  // namespace vx
