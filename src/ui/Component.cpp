#include "Component.h"

#include <algorithm>
#include <utility>

namespace ui {

Component::Component(Component* owner) : owner_(owner) {
  if (owner_) owner_->owned_.emplace_back(this);
}

Component::~Component() {
  // Owned components go newest first; each is detached before it is freed.
  while (!owned_.empty()) {
    std::unique_ptr<Component> child = std::move(owned_.back());
    owned_.pop_back();
    child->owner_ = nullptr;
  }
  if (owner_) {
    auto& siblings = owner_->owned_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    if (it != siblings.end()) {
      it->release();  // NOLINT(bugprone-unused-return-value): we are being destroyed already
      siblings.erase(it);
    }
  }
}

Component* Component::FindComponent(std::string_view name) const {
  for (const auto& child : owned_)
    if (child->name_ == name) return child.get();
  return nullptr;
}

bool Component::SetProperty(std::string_view name, const PropValue& value, const MethodTable&) {
  if (name == "Name") {
    name_ = StringValue(value);
    return true;
  }
  // The designer's place of a non-visual component; no effect at run time.
  return name == "Left" || name == "Top";
}

namespace {

std::map<std::string, ComponentFactory, std::less<>>& Registry() {
  static std::map<std::string, ComponentFactory, std::less<>> classes;
  return classes;
}

void SetProperties(Component& target, const ObjectDef& def, const MethodTable& methods) {
  for (const auto& [name, value] : def.props)
    if (!target.SetProperty(name, value, methods))
      throw FormDefinitionError(def.className + " has no property '" + name + "'");
}

void CreateChildren(Component& root, const ObjectDef& def, const MethodTable& methods,
                    std::vector<Component*>& created) {
  for (const ObjectDef& childDef : def.children) {
    auto it = Registry().find(childDef.className);
    if (it == Registry().end()) throw FormDefinitionError("unknown component class " + childDef.className);
    Component* child = it->second(&root);
    child->SetName(childDef.name);
    created.push_back(child);
    SetProperties(*child, childDef, methods);
    CreateChildren(root, childDef, methods, created);
  }
}

}  // namespace

void RegisterComponentClass(std::string className, ComponentFactory factory) {
  Registry()[std::move(className)] = factory;
}

void LoadComponents(Component& root, const ObjectDef& def, const MethodTable& methods) {
  std::vector<Component*> created;
  root.loading_ = true;
  try {
    SetProperties(root, def, methods);
    CreateChildren(root, def, methods, created);
  } catch (...) {
    root.loading_ = false;
    throw;
  }
  root.loading_ = false;
  for (Component* child : created) child->Loaded();
  root.Loaded();
}

namespace {

struct NamedInt {
  std::string_view name;
  std::int32_t value;
};
constexpr NamedInt kNamedInts[] = {
    {"False", 0},
    {"True", 1},
    {"clWhite", clWhite},
    {"clBlack", clBlack},
    {"clWindow", clWindow},
    {"clWindowText", clWindowText},
    {"clBtnFace", clBtnFace},
    {"ANSI_CHARSET", 0},
    {"DEFAULT_CHARSET", 1},
    {"GB2312_CHARSET", 134},
};

[[noreturn]] void Mismatch(const char* wanted) {
  throw FormDefinitionError(std::string("a value of another kind was stored where ") + wanted + " belongs");
}

}  // namespace

std::int32_t IntValue(const PropValue& value) {
  if (value.kind == PropValue::Kind::Integer) {
    if (value.integer < INT32_MIN || value.integer > INT32_MAX) Mismatch("a 32-bit integer");
    return static_cast<std::int32_t>(value.integer);
  }
  if (value.kind == PropValue::Kind::Ident)
    for (const NamedInt& named : kNamedInts)
      if (named.name == value.text) return named.value;
  Mismatch("an integer");
}

bool BoolValue(const PropValue& value) {
  if (value.kind == PropValue::Kind::Ident && (value.text == "True" || value.text == "False"))
    return value.text == "True";
  Mismatch("True or False");
}

const std::string& StringValue(const PropValue& value) {
  if (value.kind != PropValue::Kind::String) Mismatch("a string");
  return value.text;
}

const std::string& IdentValue(const PropValue& value) {
  if (value.kind != PropValue::Kind::Ident) Mismatch("a name");
  return value.text;
}

const std::vector<std::string>& SetValue(const PropValue& value) {
  if (value.kind != PropValue::Kind::Set) Mismatch("a set");
  return value.items;
}

}  // namespace ui
