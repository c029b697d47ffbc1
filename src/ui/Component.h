#pragma once
// Components: named objects with an owner that frees them, whose stored
// properties are set by name from a form definition. No <windows.h>.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FormDefinition.h"

namespace ui {

class Component;
using NotifyEvent = std::function<void(Component& sender)>;

// The handlers a form publishes to its definition, by name. A handler is
// stored with its event type (NotifyEvent, or a form's own event types).
class MethodTable {
 public:
  template <typename Event>
  void Add(std::string name, Event handler) {
    handlers_[std::move(name)] = std::move(handler);
  }
  // The handler of that name and type; throws FormDefinitionError when there is none.
  template <typename Event>
  const Event& Get(std::string_view name) const {
    auto it = handlers_.find(std::string(name));
    const Event* found = it == handlers_.end() ? nullptr : std::any_cast<Event>(&it->second);
    if (!found) throw FormDefinitionError("no handler '" + std::string(name) + "' of the right kind");
    return *found;
  }

 private:
  std::map<std::string, std::any, std::less<>> handlers_;
};

class Component {
 public:
  // The owner, when given, takes the component over and frees it.
  explicit Component(Component* owner);
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Component* Owner() const { return owner_; }
  Component* FindComponent(std::string_view name) const;
  template <typename T>
  T* Find(std::string_view name) const {
    return dynamic_cast<T*>(FindComponent(name));
  }

  // Sets one stored property. Returns false when there is no such property.
  virtual bool SetProperty(std::string_view name, const PropValue& value, const MethodTable& methods);
  // Called once all stored properties of the definition are in place.
  virtual void Loaded() {}
  bool IsLoading() const { return loading_; }

 private:
  friend void LoadComponents(Component&, const ObjectDef&, const MethodTable&);
  Component* owner_;
  std::string name_;
  std::vector<std::unique_ptr<Component>> owned_;
  bool loading_ = false;
};

// Component classes that a form definition may name, with their factories.
using ComponentFactory = Component* (*)(Component * owner);
void RegisterComponentClass(std::string className, ComponentFactory factory);
template <typename T>
void RegisterComponentClass(std::string className) {
  RegisterComponentClass(std::move(className), [](Component* owner) -> Component* { return new T(owner); });
}

// Applies a definition to `root`: its own properties, then each child
// object, constructed through its class (so its constructor values are in
// place), owned by `root` and given its stored properties. A property that
// is not stored keeps the constructor's value. Throws FormDefinitionError.
void LoadComponents(Component& root, const ObjectDef& def, const MethodTable& methods);

// Conversions of stored values; each throws FormDefinitionError on a mismatch.
std::int32_t IntValue(const PropValue& value);  // integers, True/False, colour and charset names
bool BoolValue(const PropValue& value);
const std::string& StringValue(const PropValue& value);
const std::string& IdentValue(const PropValue& value);
const std::vector<std::string>& SetValue(const PropValue& value);

// Colours: 0x00BBGGRR, or 0xFF0000nn for system colour nn.
inline constexpr std::int32_t clWhite = 0x00FFFFFF;
inline constexpr std::int32_t clBlack = 0x00000000;
inline constexpr std::int32_t clWindow = static_cast<std::int32_t>(0xFF000005);
inline constexpr std::int32_t clWindowText = static_cast<std::int32_t>(0xFF000008);
inline constexpr std::int32_t clBtnFace = static_cast<std::int32_t>(0xFF00000F);
inline constexpr std::int32_t clWindowFrame = static_cast<std::int32_t>(0xFF000006);
inline constexpr std::int32_t clHotLight = static_cast<std::int32_t>(0xFF00001A);

}  // namespace ui
