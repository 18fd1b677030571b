#include "platform/scene_loader.h"
#include "platform/json_limits.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>

#include "platform/log.h"
#include "platform/registry.h"

namespace vx {

using nlohmann::json;

namespace {

std::string TypeOf(const json& v) {
  if (v.is_boolean()) return "a boolean";
  if (v.is_number()) return "a number";
  if (v.is_string()) return "a string";
  if (v.is_array()) return "a list";
  if (v.is_object()) return "an object";
  return "null";
}

// A number a float can hold; a larger one is as wrong as a string.
bool AsFloat(const json& v, float& out) {
  if (!v.is_number()) return false;
  double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max())) return false;
  out = float(d);
  return true;
}

// A whole number an int can hold (written as 3 or 3.0).
bool AsInt(const json& v, int& out) {
  if (v.is_number_unsigned()) {
    if (v.get<uint64_t>() > uint64_t(std::numeric_limits<int>::max())) return false;
    out = int(v.get<uint64_t>());
    return true;
  }
  if (v.is_number_integer()) {
    int64_t n = v.get<int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
    out = int(n);
    return true;
  }
  if (v.is_number_float()) {
    double d = v.get<double>();
    if (!(d >= double(std::numeric_limits<int>::min()) && d <= double(std::numeric_limits<int>::max())) ||
        d != std::floor(d))
      return false;
    out = int(d);
    return true;
  }
  return false;
}

// The text of a string member, or "" when it is missing or not a string.
std::string StringMember(const json& o, const char* key) {
  auto it = o.find(key);
  return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool ReadVec2(const json& v, Vec2& out) {
  float x, y;
  if (v.is_array() && v.size() == 2 && AsFloat(v[0], x) && AsFloat(v[1], y)) {
    out = {x, y};
    return true;
  }
  if (v.is_object() && v.contains("x") && v.contains("y") && AsFloat(v["x"], x) && AsFloat(v["y"], y)) {
    out = {x, y};
    return true;
  }
  return false;
}

bool ReadColor(const json& v, Color& out) {
  if (v.is_string()) return Color::FromHex(v.get<std::string>().c_str(), out);
  if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < v.size(); ++i)
      if (!AsFloat(v[i], c[i])) return false;
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  return false;
}

int ReadLayer(const json& v, const ProjectSettings& p) {
  if (v.is_number_integer()) {
    int l = -1;
    return AsInt(v, l) && l >= 0 && l < 32 ? l : -1;
  }
  if (v.is_string()) return p.LayerIndex(v.get<std::string>());
  return -1;
}

// Reads the fields of one component entry; reports every problem and keeps the default.
class JsonFieldReader : public FieldVisitor {
 public:
  JsonFieldReader(const json& doc, std::string where, const ProjectSettings& p) : doc_(doc), where_(std::move(where)), project_(p) {}
  std::vector<std::pair<ObjectRef*, std::string>> refs;
  std::vector<std::pair<std::vector<ObjectRef>*, std::vector<std::string>>> refLists;
  std::set<std::string> seen;

  void Visit(const char* name, FieldSlot slot) override {
    seen.insert(name);
    auto it = doc_.find(name);
    if (it == doc_.end()) return;
    const json& v = *it;
    bool ok = std::visit([&](auto&& s) { return Read(v, s); }, slot);
    if (!ok) Log::Error(where_ + "." + name + ": " + expected_ + ", found " + TypeOf(v) + " " + Short(v));
  }

 private:
  static std::string Short(const json& v) {
    std::string d = v.dump();
    return d.size() > 40 ? d.substr(0, 40) + "..." : d;
  }
  bool Read(const json& v, bool* out) {
    expected_ = "expected a boolean";
    if (v.is_boolean()) return *out = v.get<bool>(), true;
    if (v.is_number_integer() && (v == 0 || v == 1)) return *out = v.get<int>() == 1, true;
    return false;
  }
  bool Read(const json& v, int* out) {
    expected_ = "expected a whole number";
    return AsInt(v, *out);
  }
  bool Read(const json& v, float* out) {
    expected_ = "expected a number";
    return AsFloat(v, *out);
  }
  bool Read(const json& v, std::string* out) {
    expected_ = "expected a string";
    if (v.is_string()) return *out = v.get<std::string>(), true;
    return false;
  }
  bool Read(const json& v, Vec2* out) {
    expected_ = "expected [x, y]";
    return ReadVec2(v, *out);
  }
  bool Read(const json& v, Color* out) {
    expected_ = "expected a colour \"#RRGGBB\" or [r, g, b, a]";
    return ReadColor(v, *out);
  }
  template <class T>
  bool ReadList(const json& v, std::vector<T>* out, const char* what) {
    expected_ = std::string("expected a list of ") + what;
    if (!v.is_array()) return false;
    std::vector<T> tmp;
    for (auto& x : v) {
      T item{};
      if (!Read(x, &item)) {
        expected_ = std::string("expected a list of ") + what;
        return false;
      }
      tmp.push_back(item);
    }
    *out = std::move(tmp);
    return true;
  }
  bool Read(const json& v, std::vector<float>* out) { return ReadList(v, out, "numbers"); }
  bool Read(const json& v, std::vector<int>* out) { return ReadList(v, out, "whole numbers"); }
  bool Read(const json& v, std::vector<std::string>* out) { return ReadList(v, out, "strings"); }
  bool Read(const json& v, std::vector<Vec2>* out) { return ReadList(v, out, "[x, y] points"); }
  bool Read(const json& v, ObjectRef* out) {
    expected_ = "expected an object path";
    if (v.is_null()) return out->path.clear(), true;
    if (!v.is_string()) return false;
    out->path = v.get<std::string>();
    refs.push_back({out, out->path});
    return true;
  }
  bool Read(const json& v, std::vector<ObjectRef>* out) {
    expected_ = "expected a list of object paths";
    if (!v.is_array()) return false;
    std::vector<std::string> paths;
    for (auto& x : v) {
      if (!x.is_string()) return false;
      paths.push_back(x.get<std::string>());
    }
    out->assign(paths.size(), ObjectRef{});
    for (size_t i = 0; i < paths.size(); ++i) (*out)[i].path = paths[i];
    refLists.push_back({out, paths});
    return true;
  }
  bool Read(const json& v, LayerMask* out) {
    expected_ = "expected a layer mask (a list of layer names or numbers, or a bit mask)";
    if (v.is_number_integer()) {
      int64_t n = v.get<int64_t>();
      if (v.is_number_unsigned() ? v.get<uint64_t>() > 0xffffffffu : (n < 0 || n > 0xffffffff)) return false;
      return out->bits = unsigned(v.get<uint64_t>()), true;
    }
    if (!v.is_array()) return false;
    unsigned bits = 0;
    for (auto& x : v) {
      int l = ReadLayer(x, project_);
      if (l < 0) {
        expected_ = "unknown layer " + x.dump() + " in the mask; expected layer names or numbers";
        return false;
      }
      bits |= 1u << l;
    }
    out->bits = bits;
    return true;
  }
  bool Read(const json& v, EnumSlot s) {
    expected_ = "expected one of";
    for (auto* n : s.names) expected_ += std::string(" \"") + n + "\"";
    if (v.is_string())
      for (size_t i = 0; i < s.names.size(); ++i)
        if (v.get<std::string>() == s.names[i]) return *s.value = int(i), true;
    if (int n = -1; AsInt(v, n) && n >= 0 && size_t(n) < s.names.size()) return *s.value = n, true;
    return false;
  }

  const json& doc_;
  std::string where_;
  const ProjectSettings& project_;
  std::string expected_;
};

class JsonFieldWriter : public FieldVisitor {
 public:
  JsonFieldWriter(json& out, const GameObject& root) : out_(out), root_(root) {}
  void Visit(const char* name, FieldSlot slot) override {
    std::visit([&](auto&& s) { Write(name, s); }, slot);
  }

 private:
  std::string PathOf(const GameObject* o) const {
    if (!o) return "";
    // Inside the copied tree: a path from its root ("." for the root itself).
    std::vector<std::string> parts;
    for (const Transform* t = &o->transform(); t; t = t->parent()) {
      if (t == &root_.transform()) {
        std::string p = ".";
        for (auto it = parts.rbegin(); it != parts.rend(); ++it) p = (p == "." ? "" : p + "/") + *it;
        return p;
      }
      parts.push_back(t->gameObject().name);
    }
    std::string p;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) p += "/" + *it;
    return p;  // absolute: "/Root/Child"
  }
  void Write(const char* n, bool* v) { out_[n] = *v; }
  void Write(const char* n, int* v) { out_[n] = *v; }
  void Write(const char* n, float* v) { out_[n] = *v; }
  void Write(const char* n, std::string* v) { out_[n] = *v; }
  void Write(const char* n, Vec2* v) { out_[n] = {v->x, v->y}; }
  void Write(const char* n, Color* v) { out_[n] = {v->r, v->g, v->b, v->a}; }
  void Write(const char* n, std::vector<float>* v) { out_[n] = *v; }
  void Write(const char* n, std::vector<int>* v) { out_[n] = *v; }
  void Write(const char* n, std::vector<std::string>* v) { out_[n] = *v; }
  void Write(const char* n, std::vector<Vec2>* v) {
    json a = json::array();
    for (auto& p : *v) a.push_back({p.x, p.y});
    out_[n] = a;
  }
  void Write(const char* n, ObjectRef* v) {
    if (v->Get()) out_[n] = PathOf(v->Get());
    else out_[n] = nullptr;
  }
  void Write(const char* n, std::vector<ObjectRef>* v) {
    json a = json::array();
    for (auto& r : *v) a.push_back(r.Get() ? PathOf(r.Get()) : std::string());
    out_[n] = a;
  }
  void Write(const char* n, LayerMask* v) { out_[n] = v->bits; }
  void Write(const char* n, EnumSlot s) { out_[n] = *s.value; }
  json& out_;
  const GameObject& root_;
};

const std::set<std::string> kObjectKeys = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                           "template", "components", "children", "dontDestroyOnLoad"};

GameObject* FindByPath(const std::vector<GameObject*>& roots, std::string_view path) {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (GameObject* r : roots)
    if (r->IsAlive() && r->name == head) {
      if (slash == std::string_view::npos) return r;
      if (Transform* t = r->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
  return nullptr;
}

}  // namespace

namespace {
// Parsed templates by file, kept as long as the engine that read them.
struct TemplateDocs {
  std::map<std::string, json> byFile;
};
}  // namespace

std::map<std::string, json>& SceneLoader::TemplateCache() { return Engine::Current().State<TemplateDocs>().byFile; }

bool SceneLoader::TemplateExists(const std::string& name) const {
  return std::filesystem::exists(engine_.AssetPath("templates/" + name + ".json"));
}

const json* SceneLoader::LoadTemplateDoc(const std::string& name, std::string& file, bool reportMissing) {
  file = engine_.AssetPath("templates/" + name + ".json");
  auto& cache = TemplateCache();
  std::string key = file;
  if (auto it = cache.find(key); it != cache.end()) return &it->second;
  std::ifstream in(file);
  if (!in) {
    if (reportMissing) Log::Error(file + ": template \"" + name + "\" not found");
    return nullptr;
  }
  json doc;
  if (std::string why; !ParseJson(in, doc, why)) {
    Log::Error(file + ": malformed JSON: " + why);
    return nullptr;
  }
  if (!doc.is_object()) {
    Log::Error(file + ": a template must be one object");
    return nullptr;
  }
  return &(cache[key] = std::move(doc));
}

json SceneLoader::Merge(const json& base, const json& over) {
  json out = base;
  for (auto& [k, v] : over.items()) {
    if (k == "template") continue;
    if (k == "components" && v.is_array() && out.contains("components") && out["components"].is_array()) {
      for (auto& c : v) {
        bool merged = false;
        if (c.is_object() && c.contains("type"))
          for (auto& bc : out["components"])
            if (bc.is_object() && StringMember(bc, "type") == c["type"]) {
              for (auto& [fk, fv] : c.items()) bc[fk] = fv;
              merged = true;
              break;
            }
        if (!merged) out["components"].push_back(c);
      }
    } else if (k == "children" && v.is_array() && out.contains("children") && out["children"].is_array()) {
      for (auto& c : v) {
        bool merged = false;
        if (c.is_object() && c.contains("name"))
          for (auto& bc : out["children"])
            if (bc.is_object() && StringMember(bc, "name") == c["name"]) {
              bc = Merge(bc, c);
              merged = true;
              break;
            }
        if (!merged) out["children"].push_back(c);
      }
    } else {
      out[k] = v;
    }
  }
  return out;
}

GameObject* SceneLoader::Build(const json& docIn, const std::string& file, const std::string& where, Scene& scene,
                               Transform* parent, GameObject* contextRoot, int depth) {
  if (depth > 32) {
    Log::Error(file + ": " + where + ": objects nested too deeply (a template that includes itself?)");
    return nullptr;
  }
  if (!docIn.is_object()) {
    Log::Error(file + ": " + where + ": expected an object, found " + TypeOf(docIn));
    return nullptr;
  }
  json doc = docIn;
  std::string docFile = file;
  bool fromTemplate = false;
  if (auto t = doc.find("template"); t != doc.end()) {
    if (!t->is_string()) {
      Log::Error(file + ": " + where + ".template: expected a template name");
      return nullptr;
    }
    std::string tfile;
    const json* tdoc = LoadTemplateDoc(t->get<std::string>(), tfile, false);
    if (!tdoc) {
      Log::Error(file + ": " + where + ": unknown template \"" + t->get<std::string>() + "\"");
      return nullptr;
    }
    json base = *tdoc;
    if (base.contains("template")) {
      // A template built on another template.
      std::string inner;
      if (!base["template"].is_string()) {
        Log::Error(tfile + ": template: expected a template name");
        return nullptr;
      }
      const json* idoc = LoadTemplateDoc(base["template"].get<std::string>(), inner);
      if (idoc) base = Merge(*idoc, base);
    }
    doc = Merge(base, doc);
    fromTemplate = true;
  }
  for (auto& [k, v] : doc.items())
    if (!kObjectKeys.count(k)) Log::Error(file + ": " + where + ": unknown object field \"" + k + "\"");

  std::string name = doc.contains("name") && doc["name"].is_string() ? doc["name"].get<std::string>() : "GameObject";
  if (doc.contains("name") && !doc["name"].is_string()) {
    Log::Error(file + ": " + where + ".name: expected a string");
    name = "GameObject";
  }
  std::string here = where + " '" + name + "'";
  auto owned = std::make_unique<GameObject>(name, &scene);
  GameObject* o = owned.get();
  scene.objects.push_back(std::move(owned));
  if (parent) o->transform().SetParent(parent, false);
  if (!contextRoot || fromTemplate) contextRoot = o;

  auto field = [&](const char* key, auto&& apply, const char* expected) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (!apply(*it)) Log::Error(file + ": " + here + "." + key + ": " + expected + ", found " + TypeOf(*it));
  };
  field("tag", [&](const json& v) {
    if (!v.is_string()) return false;
    // Code compares tags by their declared names, so an undeclared one would match nothing.
    if (std::string t = v.get<std::string>(); engine_.project().TagDeclared(t)) o->tag = t;
    else Log::Error(file + ": " + here + ".tag: undeclared tag \"" + t + "\" (the tags are declared in project.json)");
    return true;
  }, "expected a string");
  field("layer", [&](const json& v) {
    int l = ReadLayer(v, engine_.project());
    return l >= 0 ? (o->layer = l, true) : false;
  }, "expected a layer number 0-31 or a layer name");
  field("active", [&](const json& v) { return v.is_boolean() ? (o->SetActive(v.get<bool>()), true) : false; }, "expected a boolean");
  field("dontDestroyOnLoad", [&](const json& v) { return v.is_boolean() ? (o->dontDestroyOnLoad = v.get<bool>(), true) : false; }, "expected a boolean");
  field("position", [&](const json& v) {
    Vec2 p;
    return ReadVec2(v, p) ? (o->transform().SetLocalPosition(p), true) : false;
  }, "expected [x, y]");
  field("rotation", [&](const json& v) {
    float r;
    return AsFloat(v, r) ? (o->transform().SetLocalRotation(r), true) : false;
  }, "expected a number");
  field("scale", [&](const json& v) {
    Vec2 s;
    if (float k; AsFloat(v, k)) return o->transform().SetLocalScale({k, k}), true;
    return ReadVec2(v, s) ? (o->transform().SetLocalScale(s), true) : false;
  }, "expected [x, y] or a number");

  if (auto it = doc.find("components"); it != doc.end()) {
    if (!it->is_array()) {
      Log::Error(file + ": " + here + ".components: expected a list");
    } else {
      for (size_t i = 0; i < it->size(); ++i) {
        const json& c = (*it)[i];
        std::string cwhere = file + ": " + here + ".components[" + std::to_string(i) + "]";
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
          Log::Error(cwhere + ": expected an object with a \"type\"");
          continue;
        }
        std::string type = c["type"].get<std::string>();
        auto comp = ComponentRegistry::Create(type);
        if (!comp) {
          Log::Error(cwhere + ": unknown component \"" + type + "\"");
          continue;
        }
        JsonFieldReader reader(c, cwhere + " (" + type + ")", engine_.project());
        comp->Fields(reader);
        for (auto& [k, v] : c.items())
          if (k != "type" && k != "enabled" && !reader.seen.count(k))
            Log::Error(cwhere + " (" + type + "): unknown field \"" + k + "\"");
        if (auto en = c.find("enabled"); en != c.end() && en->is_boolean() && !en->get<bool>()) comp->SetEnabled(false);
        for (auto& [ref, path] : reader.refs) pending_.push_back({ref, nullptr, 0, Ref<GameObject>(contextRoot), cwhere + "." + path});
        for (auto& [list, paths] : reader.refLists)
          for (size_t k = 0; k < paths.size(); ++k)
            pending_.push_back({nullptr, list, k, Ref<GameObject>(contextRoot), cwhere + "." + paths[k]});
        o->AddComponent(std::move(comp));
      }
    }
  }
  if (auto it = doc.find("children"); it != doc.end()) {
    if (!it->is_array()) {
      Log::Error(file + ": " + here + ".children: expected a list");
    } else {
      for (size_t i = 0; i < it->size(); ++i)
        Build((*it)[i], docFile, here + ".children[" + std::to_string(i) + "]", scene, &o->transform(), contextRoot,
              depth + 1);
    }
  }
  return o;
}

void SceneLoader::ResolveRefs(Scene& scene) {
  auto roots = scene.Roots();
  for (auto& p : pending_) {
    std::string path = p.ref ? p.ref->path : (*p.list)[p.index].path;
    if (path.empty()) continue;
    GameObject* found = nullptr;
    GameObject* ctx = p.contextRoot.Get();
    if (path == ".") found = ctx;
    else if (path[0] == '/') found = FindByPath(roots, std::string_view(path).substr(1));
    else {
      if (ctx)
        if (Transform* t = ctx->transform().Find(path)) found = &t->gameObject();
      if (!found) found = FindByPath(roots, path);
      if (!found) found = engine_.Find(path);
    }
    if (!found) Log::Error(p.where + ": no object at path \"" + path + "\"");
    if (p.ref) p.ref->Set(found);
    else (*p.list)[p.index].Set(found);
  }
  pending_.clear();
}

bool SceneLoader::LoadSceneFile(const std::string& file, Scene& scene) {
  std::ifstream in(file);
  if (!in) {
    Log::Error(file + ": scene file not found");
    return false;
  }
  json doc;
  if (std::string why; !ParseJson(in, doc, why)) {
    Log::Error(file + ": malformed JSON: " + why);
    return false;
  }
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
    Log::Error(file + ": a scene must be an object with an \"objects\" list");
    return false;
  }
  for (auto& [k, v] : doc.items())
    if (k != "objects" && k != "comment") Log::Error(file + ": unknown scene field \"" + k + "\"");
  Engine::LoadScope scope(engine_);
  auto& objs = doc["objects"];
  for (size_t i = 0; i < objs.size(); ++i) {
    std::string where = "objects[" + std::to_string(i) + "]";
    // Every field is checked as it is read; this is the net under a value nobody thought of.
    try {
      Build(objs[i], file, where, scene, nullptr, nullptr, 0);
    } catch (const std::exception& e) {
      Log::Error(file + ": " + where + ": " + e.what());
    }
  }
  ResolveRefs(scene);
  return true;
}

GameObject* SceneLoader::BuildObject(const json& doc, const std::string& file, Scene& scene, Transform* parent) {
  GameObject* o;
  {
    Engine::LoadScope scope(engine_);
    try {
      o = Build(doc, file, "object", scene, parent, nullptr, 0);
    } catch (const std::exception& e) {
      Log::Error(file + ": " + e.what());
      o = nullptr;
    }
    ResolveRefs(scene);
  }
  return o;
}

GameObject* SceneLoader::BuildTemplate(const std::string& name, Scene& scene, Transform* parent) {
  std::string file;
  if (!LoadTemplateDoc(name, file)) return nullptr;
  return BuildObject(json{{"template", name}}, file, scene, parent);
}

json SceneLoader::Serialize(const GameObject& root) {
  std::function<json(const GameObject&)> one = [&](const GameObject& o) {
    json d;
    d["name"] = o.name;
    d["tag"] = o.tag;
    d["layer"] = o.layer.get();
    d["active"] = o.activeSelf();
    auto& t = o.transform();
    d["position"] = {t.localPosition().x, t.localPosition().y};
    d["rotation"] = t.localRotation();
    d["scale"] = {t.localScale().x, t.localScale().y};
    json comps = json::array();
    for (auto& c : o.components()) {
      if (!c->IsAlive()) continue;
      json cd;
      cd["type"] = std::string(c->TypeName());
      if (!c->enabled()) cd["enabled"] = false;
      JsonFieldWriter w(cd, root);
      c->Fields(w);
      comps.push_back(cd);
    }
    d["components"] = comps;
    json kids = json::array();
    for (auto* ch : t.children())
      if (ch->gameObject().IsAlive()) kids.push_back(one(ch->gameObject()));
    d["children"] = kids;
    return d;
  };
  return one(root);
}

}  // namespace vx
