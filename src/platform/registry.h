// The catalogue of component types that scene files may name.
//
//   VX_TYPE_NAME("Lamp")            // in the component's class
//   VX_REGISTER_COMPONENT(Lamp)     // in the component's .cpp
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/component.h"

namespace vx {

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  static bool Register(std::string name, Factory f);
  // nullptr for an unknown name.
  static std::unique_ptr<Component> Create(std::string_view name);
  // The factory of a name, nullptr for an unknown one; it stays good for the whole program.
  static const Factory* Find(std::string_view name);
  static bool Has(std::string_view name);
  static const std::map<std::string, Factory, std::less<>>& All();
};

}  // namespace vx

// Declares TypeName() inside a component class.
#define VX_TYPE_NAME(NameString) \
  static constexpr std::string_view kTypeName = NameString; \
  std::string_view TypeName() const override { return kTypeName; }

// Registers a component type in its .cpp file.
#define VX_CONCAT_INNER(a, b) a##b
#define VX_CONCAT(a, b) VX_CONCAT_INNER(a, b)
#define VX_REGISTER_COMPONENT(Type)                                                        \
  namespace {                                                                              \
  const bool VX_CONCAT(vxRegistered_, __LINE__) = ::vx::ComponentRegistry::Register(       \
      std::string(Type::kTypeName), [] { return std::unique_ptr<::vx::Component>(new Type()); }); \
  }
