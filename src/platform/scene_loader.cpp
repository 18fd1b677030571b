/*
 * Builds game objects from JSON scenes and templates, and writes an object tree back to JSON.
 * LoadSceneFile, BuildObject and BuildTemplate lead to Build, which lays an entry over its
 * template, creates the object, fills its components through JsonFieldReader and recurses into
 * children. Object references are only queued in pending_ while building; ResolveRefs looks them
 * up afterwards, when their targets exist. Documents, merges and plans are kept per engine in
 * TemplateDocs and found by JSON address, so a kept document must neither move nor change.
 */
#include "platform/scene_loader.h"
#include "platform/json_limits.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <unordered_map>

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
  // The range is checked on the double, before the cast: 1e39 is finite as a double but beyond a
  // float's limit of about 3.4e38.
  if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max())) return false;
  out = float(d);
  return true;
}

// A whole number an int can hold (written as 3 or 3.0).
bool AsInt(const json& v, int& out) {
  // The JSON library stores a parsed whole number without a minus sign as unsigned, so 3000000000
  // arrives here and is refused, as a 32-bit int ends at 2147483647.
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
    // Written as a negated range test so that NaN fails too; then 3.0 gives 3, and 3.5 is refused
    // by the floor comparison.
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

// Turns a layer number or name into an index; a number outside 0 to 31, or a value of another
// kind, gives -1, which callers treat as an error. The range matters because the mask reader
// shifts a bit by this index.
int ReadLayer(const json& v, const ProjectSettings& p) {
  if (v.is_number_integer()) {
    int l = -1;
    return AsInt(v, l) && l >= 0 && l < 32 ? l : -1;
  }
  if (v.is_string()) return p.LayerIndex(v.get<std::string>());
  return -1;
}

// A component entry's place in its file, spelled out only for a message.
struct ComponentPlace {
  const std::string& file;
  const SceneLoader::Where* here;
  size_t index;
  std::string Text() const { return file + ": " + here->Here() + ".components[" + std::to_string(index) + "]"; }
};

// What the first build of a kept component entry learned, so later copies find its fields by
// position rather than by lookup: the fields in the order Fields visits them, each with the value
// the entry gives it, and whether every key of the entry is a field. Names are kept as text: a
// Fields may spell a name in a buffer of its own.
struct FieldPlan {
  const ComponentRegistry::Factory* factory = nullptr;
  const std::string* type = nullptr;
  bool disabled = false;
  bool complete = false;  // visits is the whole of one Fields call
  bool clean = false;     // no unknown field
  std::vector<std::pair<std::string, const json*>> visits;
};

// Reads the fields of one component entry; reports every problem and keeps the default.
// With a plan: follows it while Fields visits the same names in the same order, or writes it on
// the first build.
class JsonFieldReader : public FieldVisitor {
 public:
  JsonFieldReader(const json& doc, const ComponentPlace& place, const std::string& type, const ProjectSettings& p,
                  FieldPlan* plan)
      : doc_(doc), place_(place), type_(type), project_(p) {
    // A complete plan is followed; an incomplete one is recorded afresh, after clearing names left
    // by an attempt that stopped halfway. With no plan, fields are looked up by name.
    if (plan && plan->complete) replay_ = plan;
    else if (plan) (record_ = plan)->visits.clear();
  }
  // True when the fields were found by the plan alone: the same names, the same values.
  bool Replayed() const { return replay_ && matched_ && visits_ == replay_->visits.size(); }
  // Reference fields read, in the order they are resolved: single ones, then each list.
  std::vector<ObjectRef*> refs;
  std::vector<std::vector<ObjectRef>*> refLists;

  // Called by a component's Fields for a field. It finds the JSON value by plan or by name, then
  // lets std::visit pick the Read overload for the slot's type; a missing value leaves the
  // component's default in place, and a wrong one is logged.
  void Visit(const char* name, FieldSlot slot) override {
    if (seenCount_ < kInlineSeen) seen_[seenCount_] = name;
    else seenMore_.push_back(name);
    ++seenCount_;
    const json* found;
    if (replay_ && matched_ && visits_ < replay_->visits.size() && replay_->visits[visits_].first == name) {
      // The same name at the same step: the entry's value (or none) is the one found before.
      found = replay_->visits[visits_].second;
    } else {
      // One mismatch ends the replay for this component: positions after it may no longer line up,
      // so the remaining names are looked up in the document.
      matched_ = false;
      auto it = doc_.find(name);
      found = it == doc_.end() ? nullptr : &*it;
    }
    ++visits_;
    // A missing key is recorded too, as null, so that a replay keeps its step count and skips the
    // search.
    if (record_) record_->visits.emplace_back(name, found);
    if (!found) return;
    const json& v = *found;
    bool ok = std::visit([&](auto&& s) { return Read(v, s); }, slot);
    if (!ok)
      Log::Error(place_.Text() + " (" + type_ + ")." + name + ": " + expected_ + ", found " + TypeOf(v) + " " + Short(v));
  }
  bool Saw(const std::string& key) const {
    for (size_t i = 0; i < seenCount_ && i < kInlineSeen; ++i)
      if (key == seen_[i]) return true;
    for (const char* n : seenMore_)
      if (key == n) return true;
    return false;
  }

 private:
  static std::string Short(const json& v) {
    std::string d = v.dump();
    return d.size() > 40 ? d.substr(0, 40) + "..." : d;
  }
  // Each Read sets expected_ only when it fails, so a good field builds no text.
  bool Fail(std::string what) {
    expected_ = std::move(what);
    return false;
  }
  bool Read(const json& v, bool* out) {
    if (v.is_boolean()) return *out = v.get<bool>(), true;
    if (v.is_number_integer() && (v == 0 || v == 1)) return *out = v.get<int>() == 1, true;
    return Fail("expected a boolean");
  }
  bool Read(const json& v, int* out) { return AsInt(v, *out) || Fail("expected a whole number"); }
  bool Read(const json& v, float* out) { return AsFloat(v, *out) || Fail("expected a number"); }
  bool Read(const json& v, std::string* out) {
    if (v.is_string()) return *out = v.get_ref<const std::string&>(), true;
    return Fail("expected a string");
  }
  bool Read(const json& v, Vec2* out) { return ReadVec2(v, *out) || Fail("expected [x, y]"); }
  bool Read(const json& v, Color* out) {
    return ReadColor(v, *out) || Fail("expected a colour \"#RRGGBB\" or [r, g, b, a]");
  }
  template <class T>
  bool ReadList(const json& v, std::vector<T>* out, const char* what) {
    if (!v.is_array()) return Fail(std::string("expected a list of ") + what);
    // Items are gathered in a temporary, so one bad item leaves the component's default list
    // whole.
    std::vector<T> tmp;
    tmp.reserve(v.size());
    for (auto& x : v) {
      T item{};
      if (!Read(x, &item)) return Fail(std::string("expected a list of ") + what);
      tmp.push_back(std::move(item));
    }
    *out = std::move(tmp);
    return true;
  }
  bool Read(const json& v, std::vector<float>* out) { return ReadList(v, out, "numbers"); }
  bool Read(const json& v, std::vector<int>* out) { return ReadList(v, out, "whole numbers"); }
  bool Read(const json& v, std::vector<std::string>* out) { return ReadList(v, out, "strings"); }
  bool Read(const json& v, std::vector<Vec2>* out) { return ReadList(v, out, "[x, y] points"); }
  bool Read(const json& v, ObjectRef* out) {
    if (v.is_null()) return out->path.clear(), true;
    if (!v.is_string()) return Fail("expected an object path");
    out->path = v.get_ref<const std::string&>();
    // Only the path is stored now, as the target may be an object that isn't built yet.
    refs.push_back(out);
    return true;
  }
  bool Read(const json& v, std::vector<ObjectRef>* out) {
    if (!v.is_array()) return Fail("expected a list of object paths");
    // The list is checked through before anything is assigned, so a wrong item keeps the old list.
    // An empty string is accepted; ResolveRefs skips it and the other items keep their positions.
    for (auto& x : v)
      if (!x.is_string()) return Fail("expected a list of object paths");
    out->assign(v.size(), ObjectRef{});
    for (size_t i = 0; i < v.size(); ++i) (*out)[i].path = v[i].get_ref<const std::string&>();
    refLists.push_back(out);
    return true;
  }
  bool Read(const json& v, LayerMask* out) {
    const char* expected = "expected a layer mask (a list of layer names or numbers, or a bit mask)";
    if (v.is_number_integer()) {
      int64_t n = v.get<int64_t>();
      // A signed value gets its own test because converting -1 to unsigned would turn it into a
      // huge number; the highest mask accepted is 0xffffffff, which sets all 32 layers.
      if (v.is_number_unsigned() ? v.get<uint64_t>() > 0xffffffffu : (n < 0 || n > 0xffffffff)) return Fail(expected);
      return out->bits = unsigned(v.get<uint64_t>()), true;
    }
    if (!v.is_array()) return Fail(expected);
    unsigned bits = 0;
    for (auto& x : v) {
      int l = ReadLayer(x, project_);
      if (l < 0) return Fail("unknown layer " + x.dump() + " in the mask; expected layer names or numbers");
      bits |= 1u << l;
    }
    out->bits = bits;
    return true;
  }
  bool Read(const json& v, EnumSlot s) {
    const auto& names = *s.names;
    if (v.is_string())
      for (size_t i = 0; i < names.size(); ++i)
        if (v.get_ref<const std::string&>() == names[i]) return *s.value = int(i), true;
    // A number is accepted as an index into the names, which is how JsonFieldWriter stores an
    // enum.
    if (int n = -1; AsInt(v, n) && n >= 0 && size_t(n) < names.size()) return *s.value = n, true;
    std::string e = "expected one of";
    for (auto* n : names) e += std::string(" \"") + n + "\"";
    return Fail(std::move(e));
  }

  static constexpr size_t kInlineSeen = 64;
  const json& doc_;
  const ComponentPlace& place_;
  const std::string& type_;
  const ProjectSettings& project_;
  std::string expected_;
  const char* seen_[kInlineSeen];
  size_t seenCount_ = 0;
  std::vector<const char*> seenMore_;
  FieldPlan* replay_ = nullptr;
  FieldPlan* record_ = nullptr;
  bool matched_ = true;
  size_t visits_ = 0;
};

// An object entry's keys, read once.
struct ObjectPlan {
  bool ready = false;
  bool clean = false;  // no unknown key
  const json* name = nullptr;
  const json* tag = nullptr;
  const json* layer = nullptr;
  const json* active = nullptr;
  const json* dontDestroyOnLoad = nullptr;
  const json* position = nullptr;
  const json* rotation = nullptr;
  const json* scale = nullptr;
  const json* components = nullptr;
  const json* children = nullptr;
};

// Writes the fields a component visits into its JSON entry, in forms JsonFieldReader accepts, so a
// serialized object can be built again. References depend on root: a target inside that tree is
// written relative to it, and one outside from the scene's top.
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
    // Climbs from the object towards the top, collecting names from the leaf up, and stops early
    // at the copied root. With root Lamp, a Glow under its child Body collects Glow, then Body,
    // and comes out as "Body/Glow"; the root's own name is left out, because the path is later
    // resolved from the root itself.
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
    // An unset reference in a list becomes an empty string rather than null, since the reader
    // takes only strings in a list, and the other items keep their positions.
    for (auto& r : *v) a.push_back(r.Get() ? PathOf(r.Get()) : std::string());
    out_[n] = a;
  }
  void Write(const char* n, LayerMask* v) { out_[n] = v->bits; }
  void Write(const char* n, EnumSlot s) { out_[n] = *s.value; }
  json& out_;
  const GameObject& root_;
};

// The plan's slot for an object key; nullptr for an unknown key ("template" is known and unused).
const json** ObjectSlot(ObjectPlan& p, std::string_view k) {
  static const json* unused = nullptr;
  if (k == "name") return &p.name;
  if (k == "tag") return &p.tag;
  if (k == "layer") return &p.layer;
  if (k == "active") return &p.active;
  if (k == "position") return &p.position;
  if (k == "rotation") return &p.rotation;
  if (k == "scale") return &p.scale;
  if (k == "template") return &unused;
  if (k == "components") return &p.components;
  if (k == "children") return &p.children;
  if (k == "dontDestroyOnLoad") return &p.dontDestroyOnLoad;
  return nullptr;
}

GameObject* FindByPath(const std::vector<GameObject*>& roots, std::string_view path) {
  // The first part of the path must be a root's name and the rest is searched below it:
  // "Level/Door/Lamp" looks for root Level, then "Door/Lamp". Several roots may share a name, so a
  // failed search goes on to the next one.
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

// Parsed templates by name, kept as long as the engine that read them, with what is worked out
// from them once: a template on top of its base template, and a child entry of a kept document
// on top of the template it names. Nothing is ever removed, so addresses stay good.
struct SceneLoader::TemplateInfo {
  std::string file;
  json doc;
  json use;  // {"template": name}: what a copy of the template is built from
  bool expandedReady = false;
  json expanded;
};

namespace {
// The per-engine store behind the loader's reuse. Plans and merges are found by JSON address,
// which works only because the documents are never freed or edited; the standard maps also keep
// their elements in place as they grow, so Build can hold a reference to one plan while its
// children add others.
struct TemplateDocs {
  std::map<std::string, SceneLoader::TemplateInfo, std::less<>> byName;
  std::map<const json*, json> merged;
  // Plans of kept object and component entries, by the entry's address.
  std::unordered_map<const json*, ObjectPlan> objects;
  std::unordered_map<const json*, FieldPlan> components;
  // Scene files by path: the text read and its document. A file that changes gets a new
  // document; the old one is retired, never freed, as plans may still name its entries.
  struct SceneDoc {
    std::string text;
    std::unique_ptr<json> doc;
  };
  std::map<std::string, SceneDoc, std::less<>> scenes;
  std::vector<std::unique_ptr<json>> retired;
};
}  // namespace

std::string SceneLoader::Where::Text() const {
  if (up) return up->Here() + ".children[" + std::to_string(index) + "]";
  return inScene ? "objects[" + std::to_string(index) + "]" : std::string("object");
}

bool SceneLoader::TemplateExists(const std::string& name) const {
  // A template read once is built from memory, so it exists for this engine.
  if (engine_.State<TemplateDocs>().byName.count(name)) return true;
  return std::filesystem::exists(engine_.AssetPath("templates/" + name + ".json"));
}

SceneLoader::TemplateInfo* SceneLoader::LoadTemplate(std::string_view name, bool reportMissing, bool reportBad) {
  auto& docs = engine_.State<TemplateDocs>();
  if (auto it = docs.byName.find(name); it != docs.byName.end()) return &it->second;
  std::string file = engine_.AssetPath("templates/" + std::string(name) + ".json");
  std::ifstream in(file);
  // Failures aren't stored: a missing or malformed file is opened again on the next request.
  if (!in) {
    if (reportMissing) Log::Error(file + ": template \"" + std::string(name) + "\" not found");
    return nullptr;
  }
  json doc;
  if (std::string why; !ParseJson(in, doc, why)) {
    if (reportBad) Log::Error(file + ": malformed JSON: " + why);
    return nullptr;
  }
  if (!doc.is_object()) {
    if (reportBad) Log::Error(file + ": a template must be one object");
    return nullptr;
  }
  TemplateInfo& info = docs.byName[std::string(name)];
  info.file = std::move(file);
  info.doc = std::move(doc);
  info.use = json{{"template", std::string(name)}};
  return &info;
}

// Reads a template, and the base it names, ahead of its first use and does the merge early. It
// stays quiet about problems: when the base can't be loaded or isn't a string it returns before
// ExpandedTemplate, which would log them.
void SceneLoader::Prepare(const std::string& name) {
  TemplateInfo* info = LoadTemplate(name, false, false);
  if (!info) return;
  auto base = info->doc.find("template");
  if (base != info->doc.end() && !(base->is_string() && LoadTemplate(base->get_ref<const std::string&>(), false, false)))
    return;  // left for the first copy to report
  bool kept;
  ExpandedTemplate(*info, kept);
}

// Gives the document to build a template from, merged with its base on the first successful call.
// kept tells the caller whether the result is final, so that plans and merges may be stored for
// it; null means the "template" key isn't a string.
const json* SceneLoader::ExpandedTemplate(TemplateInfo& info, bool& kept) {
  kept = true;
  if (info.expandedReady) return &info.expanded;
  auto base = info.doc.find("template");
  if (base == info.doc.end()) return &info.doc;
  // A template built on another template.
  if (!base->is_string()) {
    Log::Error(info.file + ": template: expected a template name");
    return nullptr;
  }
  TemplateInfo* inner = LoadTemplate(base->get_ref<const std::string&>());
  if (!inner) {
    // Reported on every use, as long as the base template is missing.
    kept = false;
    // The template is built without its base for now; kept is false so that nothing stored from
    // this partial document hides the base once it can be read.
    return &info.doc;
  }
  info.expanded = Merge(inner->doc, info.doc);
  info.expandedReady = true;
  return &info.expanded;
}

// Returns a copy of base with over on top. Plain keys replace the base's value, while components
// are matched by type and children by name, so that an entry need state only what differs. A base
// TextRenderer with height 0.5 and bold true, under one that gives only height 1, ends with height
// 1 and bold still true.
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

// Creates one object with its components and children, and returns it, or null when the entry
// can't be used. The steps are ordered: settle the document, read its keys, name and attach the
// object, set its fields, add components, then build children. kept means docIn will outlive this
// call at the same address, which is what allows plans to be stored for it. A child that gives
// null is logged and left out, and its siblings still go on.
GameObject* SceneLoader::Build(const json& docIn, bool kept, const std::string& file, Where here, Scene& scene,
                               Transform* parent, GameObject* contextRoot, int depth) {
  // A template whose children name it again would recurse without end; the outermost object has
  // depth 0, so 33 levels pass.
  if (depth > 32) {
    Log::Error(file + ": " + here.Text() + ": objects nested too deeply (a template that includes itself?)");
    return nullptr;
  }
  if (!docIn.is_object()) {
    Log::Error(file + ": " + here.Text() + ": expected an object, found " + TypeOf(docIn));
    return nullptr;
  }
  // The object's document: its own, or its template's with its own entries on top. A merge
  // made from kept documents is kept, so later copies of a template copy no JSON.
  const json* docp = &docIn;
  json merged;
  bool fromTemplate = false;
  if (auto t = docIn.find("template"); t != docIn.end()) {
    if (!t->is_string()) {
      Log::Error(file + ": " + here.Text() + ".template: expected a template name");
      return nullptr;
    }
    const std::string& tname = t->get_ref<const std::string&>();
    TemplateInfo* info = LoadTemplate(tname, false);
    if (!info) {
      Log::Error(file + ": " + here.Text() + ": unknown template \"" + tname + "\"");
      return nullptr;
    }
    bool baseKept = false;
    const json* base = ExpandedTemplate(*info, baseKept);
    if (!base) return nullptr;
    // The one key is "template" itself, so the template's document can serve directly. The engine
    // holds that document, so even a passing docIn can use stored plans, unless the base was
    // missing.
    if (docIn.size() == 1) {
      docp = base;  // nothing of its own on top
      kept = baseKept;
    } else if (kept && baseKept) {
      auto& cache = engine_.State<TemplateDocs>().merged;
      // The merge is stored under the entry's address; a second copy of the same entry finds it
      // here and gets plans as well.
      auto it = cache.find(&docIn);
      if (it == cache.end()) it = cache.emplace(&docIn, Merge(*base, docIn)).first;
      docp = &it->second;
    } else {
      merged = Merge(*base, docIn);
      docp = &merged;
      // merged dies with this call, so no plan may point into it; this also covers the children
      // built from it.
      kept = false;
    }
    fromTemplate = true;
  }
  const json& doc = *docp;
  auto& docs = engine_.State<TemplateDocs>();
  ObjectPlan localPlan;
  ObjectPlan& plan = kept ? docs.objects[docp] : localPlan;
  // A kept entry with unknown keys is read again for each copy, so its errors are reported each
  // time; a clean one is read once.
  if (!plan.ready || !plan.clean) {
    plan = ObjectPlan{};
    plan.clean = true;
    for (auto& [k, v] : doc.items()) {
      if (const json** slot = ObjectSlot(plan, k)) *slot = &v;
      else {
        plan.clean = false;
        Log::Error(file + ": " + here.Text() + ": unknown object field \"" + k + "\"");
      }
    }
    plan.ready = true;
  }

  static const std::string kDefaultName = "GameObject";
  const std::string* name = &kDefaultName;
  if (plan.name) {
    if (plan.name->is_string()) name = &plan.name->get_ref<const std::string&>();
    else Log::Error(file + ": " + here.Text() + ".name: expected a string");
  }
  // Messages up to here use Text(); from here on Here() can add the name, and PlaceOf needs it for
  // this object and its children.
  here.name = name;
  auto owned = std::make_unique<GameObject>(*name, &scene);
  GameObject* o = owned.get();
  scene.objects.push_back(std::move(owned));
  if (parent) o->transform().SetParent(parent, false);
  // Relative references are resolved from the outermost object or the nearest template copy, so
  // two copies of one template each refer to their own parts.
  if (!contextRoot || fromTemplate) contextRoot = o;

  auto field = [&](const char* key, const json* value, auto&& apply, const char* expected) {
    if (!value) return;
    if (!apply(*value)) Log::Error(file + ": " + here.Here() + "." + key + ": " + expected + ", found " + TypeOf(*value));
  };
  field("tag", plan.tag, [&](const json& v) {
    if (!v.is_string()) return false;
    // Code compares tags by their declared names, so an undeclared one would match nothing.
    const std::string& t = v.get_ref<const std::string&>();
    if (engine_.project().TagDeclared(t)) o->tag = t;
    else Log::Error(file + ": " + here.Here() + ".tag: undeclared tag \"" + t + "\" (the tags are declared in project.json)");
    // True even for an undeclared tag, which has its own message; false would add "expected a
    // string" as well.
    return true;
  }, "expected a string");
  field("layer", plan.layer, [&](const json& v) {
    int l = ReadLayer(v, engine_.project());
    return l >= 0 ? (o->layer = l, true) : false;
  }, "expected a layer number 0-31 or a layer name");
  field("active", plan.active, [&](const json& v) { return v.is_boolean() ? (o->SetActive(v.get<bool>()), true) : false; }, "expected a boolean");
  field("dontDestroyOnLoad", plan.dontDestroyOnLoad, [&](const json& v) { return v.is_boolean() ? (o->dontDestroyOnLoad = v.get<bool>(), true) : false; }, "expected a boolean");
  field("position", plan.position, [&](const json& v) {
    Vec2 p;
    return ReadVec2(v, p) ? (o->transform().SetLocalPosition(p), true) : false;
  }, "expected [x, y]");
  field("rotation", plan.rotation, [&](const json& v) {
    float r;
    return AsFloat(v, r) ? (o->transform().SetLocalRotation(r), true) : false;
  }, "expected a number");
  field("scale", plan.scale, [&](const json& v) {
    Vec2 s;
    // A single number scales both axes: 2 gives {2, 2}.
    if (float k; AsFloat(v, k)) return o->transform().SetLocalScale({k, k}), true;
    return ReadVec2(v, s) ? (o->transform().SetLocalScale(s), true) : false;
  }, "expected [x, y] or a number");

  if (const json* list = plan.components) {
    if (!list->is_array()) {
      Log::Error(file + ": " + here.Here() + ".components: expected a list");
    } else {
      for (size_t i = 0; i < list->size(); ++i) {
        const json& c = (*list)[i];
        ComponentPlace place{file, &here, i};
        FieldPlan local;
        FieldPlan* fplan = kept ? &docs.components[&c] : nullptr;
        // Runs for the first copy of a kept entry, for each copy of one that isn't kept, and again
        // after a failure, since a failed entry leaves factory null.
        if (!fplan || !fplan->factory) {
          auto type = c.is_object() ? c.find("type") : c.end();
          if (!c.is_object() || type == c.end() || !type->is_string()) {
            Log::Error(place.Text() + ": expected an object with a \"type\"");
            continue;
          }
          const std::string& typeName = type->get_ref<const std::string&>();
          const ComponentRegistry::Factory* factory = ComponentRegistry::Find(typeName);
          if (!factory) {
            Log::Error(place.Text() + ": unknown component \"" + typeName + "\"");
            continue;
          }
          FieldPlan fresh;
          fresh.factory = factory;
          fresh.type = &typeName;
          auto en = c.find("enabled");
          fresh.disabled = en != c.end() && en->is_boolean() && !en->get<bool>();
          if (fplan) *fplan = std::move(fresh);
          else fplan = &(local = std::move(fresh));
        }
        const std::string& typeName = *fplan->type;
        auto comp = (*fplan->factory)();
        bool recording = kept && !fplan->complete;
        JsonFieldReader reader(c, place, typeName, engine_.project(), kept ? fplan : nullptr);
        comp->Fields(reader);
        bool replayed = reader.Replayed();
        // The unknown-key scan is skipped only for a replayed entry known to have none. The same
        // names in the same order mean the earlier answer still holds; otherwise the keys are
        // scanned and reported again.
        if (!replayed || !fplan->clean) {
          bool clean = true;
          for (auto& [k, v] : c.items())
            if (k != "type" && k != "enabled" && !reader.Saw(k)) {
              clean = false;
              Log::Error(place.Text() + " (" + typeName + "): unknown field \"" + k + "\"");
            }
          if (recording) {
            fplan->clean = clean;
            // Set only after Fields has returned, so an exception halfway leaves the plan
            // incomplete and the next copy records it from the start.
            fplan->complete = true;
          }
        }
        if (fplan->disabled) comp->SetEnabled(false);
        // The queued pointers lead into the component's own fields and to file, so both must stay
        // where they are until ResolveRefs has run. List items are queued as list and index.
        for (ObjectRef* ref : reader.refs)
          pending_.push_back({ref, nullptr, 0, Ref<GameObject>(contextRoot), &file, PlaceOf(here), i});
        for (std::vector<ObjectRef>* refList : reader.refLists)
          for (size_t k = 0; k < refList->size(); ++k)
            pending_.push_back({nullptr, refList, k, Ref<GameObject>(contextRoot), &file, PlaceOf(here), i});
        o->AddComponent(std::move(comp));
      }
    }
  }
  if (const json* kids = plan.children) {
    if (!kids->is_array()) {
      Log::Error(file + ": " + here.Here() + ".children: expected a list");
    } else {
      for (size_t i = 0; i < kids->size(); ++i)
        Build((*kids)[i], kept, file, Where{&here, i}, scene, &o->transform(), contextRoot, depth + 1);
    }
  }
  return o;
}
void SceneLoader::ResolveRefs(Scene& scene) {
  if (pending_.empty()) return;
  // Most paths are found inside their own copy; the scene's roots are listed only when needed.
  std::vector<GameObject*> roots;
  bool listed = false;
  auto fromRoots = [&](std::string_view path) {
    if (!listed) roots = scene.Roots(), listed = true;
    return FindByPath(roots, path);
  };
  for (auto& p : pending_) {
    const std::string& path = p.ref ? p.ref->path : (*p.list)[p.index].path;
    if (path.empty()) continue;
    GameObject* found = nullptr;
    GameObject* ctx = p.contextRoot.Get();
    // The form of the path picks the search: "." is the copy's own root, a leading "/" starts at
    // the scene's roots, and another path tries the copy, then the roots, then engine_.Find.
    // Within a lamp template "Body/Glow" therefore finds that lamp's glow before another one.
    if (path == ".") found = ctx;
    else if (path[0] == '/') found = fromRoots(std::string_view(path).substr(1));
    else {
      if (ctx)
        if (Transform* t = ctx->transform().Find(path)) found = &t->gameObject();
      if (!found) found = fromRoots(path);
      if (!found) found = engine_.Find(path);
    }
    if (!found)
      Log::Error(*p.file + ": " + PlaceText(p.place) + ".components[" + std::to_string(p.component) + "]." + path +
                 ": no object at path \"" + path + "\"");
    if (p.ref) p.ref->Set(found);
    else (*p.list)[p.index].Set(found);
  }
  pending_.clear();
  places_.clear();
}

// Records where an object stands as an entry in places_, so a message can be made after the Where
// objects on Build's stack are gone. The number is stored back in the Where, so several references
// in one object share one entry.
int SceneLoader::PlaceOf(const Where& where) {
  if (where.place < 0) {
    // The parent goes in first: that may grow places_, and this object's number is taken from the
    // size afterwards.
    int up = where.up ? PlaceOf(*where.up) : -1;
    where.place = int(places_.size());
    places_.push_back({up, where.index, where.inScene, *where.name});
  }
  return where.place;
}

// The same text as Where::Here.
std::string SceneLoader::PlaceText(int place) const {
  const Place& p = places_[size_t(place)];
  std::string where = p.up >= 0 ? PlaceText(p.up) + ".children[" + std::to_string(p.index) + "]"
                      : p.inScene ? "objects[" + std::to_string(p.index) + "]"
                                  : std::string("object");
  return where + " '" + p.name + "'";
}

bool SceneLoader::LoadSceneFile(const std::string& file, Scene& scene) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error(file + ": scene file not found");
    return false;
  }
  // The text is read every time, and parsed only when it differs from the last load's.
  std::string text;
  char buf[65536];
  // The last read usually comes up short and fails the stream but still delivers bytes, so gcount
  // is tested too. A file of 100000 bytes arrives as 65536 and then 34464.
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    text.append(buf, size_t(in.gcount()));
    if (text.size() > kMaxJsonBytes) break;
  }
  auto& docs = engine_.State<TemplateDocs>();
  auto known = docs.scenes.find(file);
  if (known == docs.scenes.end() || known->second.text != text) {
    auto parsed = std::make_unique<json>();
    if (std::string why; !ParseJson(text, *parsed, why)) {
      Log::Error(file + ": malformed JSON: " + why);
      return false;
    }
    if (known == docs.scenes.end()) known = docs.scenes.emplace(file, TemplateDocs::SceneDoc{}).first;
    if (known->second.doc) docs.retired.push_back(std::move(known->second.doc));
    known->second.text = std::move(text);
    known->second.doc = std::move(parsed);
  }
  const json& doc = *known->second.doc;
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
    Log::Error(file + ": a scene must be an object with an \"objects\" list");
    return false;
  }
  for (auto& [k, v] : doc.items())
    if (k != "objects" && k != "comment") Log::Error(file + ": unknown scene field \"" + k + "\"");
  Engine::LoadScope scope(engine_);
  auto& objs = doc["objects"];
  for (size_t i = 0; i < objs.size(); ++i) {
    Where where{nullptr, i, true};
    // Every field is checked as it is read; this is the net under a value nobody thought of.
    try {
      Build(objs[i], true, file, where, scene, nullptr, nullptr, 0);
    } catch (const std::exception& e) {
      // Build was given a copy of where, so the name never reaches this one and Text() is used.
      Log::Error(file + ": " + where.Text() + ": " + e.what());
    }
  }
  ResolveRefs(scene);
  // True means the file is a scene; objects that failed were logged and don't change the result.
  return true;
}

GameObject* SceneLoader::BuildObject(const json& doc, const std::string& file, Scene& scene, Transform* parent) {
  // The caller's document may be gone after this call and its address used by another, so it isn't
  // kept and no plan is stored under it.
  return BuildRoot(doc, false, file, scene, parent);
}

// Shared end of BuildObject and BuildTemplate: builds one tree, resolves its references even if
// building threw, and closes the load scope before the object is returned.
GameObject* SceneLoader::BuildRoot(const json& doc, bool kept, const std::string& file, Scene& scene, Transform* parent) {
  GameObject* o;
  {
    Engine::LoadScope scope(engine_);
    try {
      o = Build(doc, kept, file, Where{}, scene, parent, nullptr, 0);
    } catch (const std::exception& e) {
      Log::Error(file + ": " + e.what());
      o = nullptr;
    }
    ResolveRefs(scene);
  }
  return o;
}

GameObject* SceneLoader::BuildTemplate(const std::string& name, Scene& scene, Transform* parent) {
  const TemplateInfo* info = LoadTemplate(name);
  if (!info) return nullptr;
  // use holds only the "template" key, so Build goes straight to the expanded template, and the
  // copy becomes the context root for its references.
  return BuildRoot(info->use, true, info->file, scene, parent);
}

// Turns an object and its descendants into a document that BuildObject can read. The same root
// goes to JsonFieldWriter at each level, so references between parts of the tree stay relative and
// a rebuilt copy points to its own parts.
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
      // Written only when false, since a missing "enabled" counts as enabled.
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
