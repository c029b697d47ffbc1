#include <gtest/gtest.h>

#include "ui/Component.h"
#include "ui/FormDefinition.h"

namespace {

using ui::FormDefinitionError;
using ui::ParseFormDefinition;
using ui::PropValue;

TEST(FormDefinition, ParsesObjectsValuesAndChildren) {
  const auto def = ParseFormDefinition(R"(object FmX: TFmX
  Caption = 'It''s 宋体'
  Height = -12
  Color = clBtnFace
  Visible = False
  TxtFont.Style = [fsBold, fsUnderline]
  Empty = []
  object tmr: TTimer
    Interval = 60000
  end
end
)");
  EXPECT_EQ(def.name, "FmX");
  EXPECT_EQ(def.className, "TFmX");
  ASSERT_EQ(def.props.size(), 6u);
  EXPECT_EQ(def.props[0].second.text, "It's 宋体");
  EXPECT_EQ(def.props[1].second.integer, -12);
  EXPECT_EQ(def.props[2].second.kind, PropValue::Kind::Ident);
  EXPECT_EQ(def.props[4].first, "TxtFont.Style");
  EXPECT_EQ(def.props[4].second.items, (std::vector<std::string>{"fsBold", "fsUnderline"}));
  EXPECT_TRUE(def.props[5].second.items.empty());
  ASSERT_EQ(def.children.size(), 1u);
  EXPECT_EQ(def.children[0].props[0].second.integer, 60000);
}

TEST(FormDefinition, RejectsBrokenText) {
  const char* broken[] = {
      "",
      "object A: TA",                   // no end
      "object A TA end",                // no colon
      "object A: TA\n X = 'open\nend",  // unterminated string
      "object A: TA\n X = \nend",       // missing value... 'end' taken as value, then no end
      "object A: TA\n X = [a, ]\nend",
      "object A: TA\nend\nextra",
      "object A: TA\n X = 99999999999999999999999\nend",
  };
  for (const char* text : broken) EXPECT_THROW(ParseFormDefinition(text), FormDefinitionError) << text;
}

// A component with constructor values that differ from the declared defaults.
class Widget : public ui::Component {
 public:
  explicit Widget(ui::Component* owner) : ui::Component(owner) {}
  int Width = 300;   // declared default 200
  int Height = 185;  // declared default 100
  bool SetProperty(std::string_view name, const PropValue& value, const ui::MethodTable& methods) override {
    if (name == "Width") Width = ui::IntValue(value);
    else if (name == "Height") Height = ui::IntValue(value);
    else return ui::Component::SetProperty(name, value, methods);
    return true;
  }
  void Loaded() override { loaded = true; }
  bool loaded = false;
};

class Root : public ui::Component {
 public:
  Root() : ui::Component(nullptr) {}
};

TEST(LoadComponents, StoredValuesWinAndUnstoredKeepTheConstructors) {
  ui::RegisterComponentClass<Widget>("TWidget");
  Root root;
  ui::LoadComponents(root, ParseFormDefinition(R"(object R: TRoot
  object a: TWidget
    Height = 117
    Left = 8
  end
  object b: TWidget
  end
end)"),
                     ui::MethodTable{});
  auto* a = root.Find<Widget>("a");
  auto* b = root.Find<Widget>("b");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->Width, 300);
  EXPECT_EQ(a->Height, 117);
  EXPECT_EQ(b->Width, 300);  // the constructor's value, never the declared default
  EXPECT_EQ(b->Height, 185);
  EXPECT_TRUE(a->loaded && b->loaded);
  EXPECT_EQ(a->Owner(), &root);
}

TEST(LoadComponents, UnknownClassesAndPropertiesAreErrors) {
  ui::RegisterComponentClass<Widget>("TWidget");
  Root root;
  EXPECT_THROW(ui::LoadComponents(root, ParseFormDefinition("object R: TRoot\n object a: TNope\n end\nend"), {}),
               FormDefinitionError);
  EXPECT_THROW(
      ui::LoadComponents(root, ParseFormDefinition("object R: TRoot\n object a: TWidget\n Depth = 3\n end\nend"), {}),
      FormDefinitionError);
  EXPECT_THROW(
      ui::LoadComponents(root, ParseFormDefinition("object R: TRoot\n object a: TWidget\n Width = 'x'\n end\nend"), {}),
      FormDefinitionError);
}

TEST(Component, OwnerFreesOwnedAndAChildMayBeFreedFirst) {
  auto* root = new Root;
  auto* a = new Widget(root);
  new Widget(root);
  a->SetName("a");
  delete a;  // leaves its owner
  EXPECT_EQ(root->FindComponent("a"), nullptr);
  delete root;  // frees the other; ASan reports any leak or double free
}

TEST(MethodTable, FindsHandlersByNameAndKind) {
  ui::MethodTable methods;
  int calls = 0;
  methods.Add<ui::NotifyEvent>("Tick", [&](ui::Component&) { ++calls; });
  Root root;
  methods.Get<ui::NotifyEvent>("Tick")(root);
  EXPECT_EQ(calls, 1);
  EXPECT_THROW(methods.Get<ui::NotifyEvent>("Tock"), FormDefinitionError);
  EXPECT_THROW((methods.Get<std::function<void(int)>>("Tick")), FormDefinitionError);
}

}  // namespace
