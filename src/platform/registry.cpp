/*
 * Keeps one table from type name to factory, which static initialisers fill through Register.
 */
#include "platform/registry.h"

namespace vx {
namespace {
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Table() {
  // Built on the first call, so registrations work in whatever order the .cpp files initialise.
  static std::map<std::string, ComponentRegistry::Factory, std::less<>> t;
  return t;
}
}  // namespace

bool ComponentRegistry::Register(std::string name, Factory f) {
  // A repeated name replaces the earlier factory.
  Table()[std::move(name)] = std::move(f);
  return true;
}
std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : it->second();
}
const ComponentRegistry::Factory* ComponentRegistry::Find(std::string_view name) {
  auto it = Table().find(name);
  // Later insertions into a std::map don't move its elements, so this pointer holds.
  return it == Table().end() ? nullptr : &it->second;
}
bool ComponentRegistry::Has(std::string_view name) { return Table().count(name) > 0; }
const std::map<std::string, ComponentRegistry::Factory, std::less<>>& ComponentRegistry::All() { return Table(); }
}  // namespace vx
