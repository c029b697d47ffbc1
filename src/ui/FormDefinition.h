#pragma once
// Form definitions: the text that describes a form, its components and
// their stored property values, embedded in the executable as a resource.
// No <windows.h>: built and tested natively.
//
//   object FmIdleZarep: TFmIdleZarep
//     Caption = 'FmIdleZarep'
//     OnCreate = FormCreate
//     object tmrIdle: TTimer
//       Interval = 60000
//       OnTimer = tmrIdleTimer
//     end
//   end
//
// Values are integers, 'quoted strings' (UTF-8, '' for a quote),
// identifiers (True, clWhite, a handler name) and sets ([fsBold]).
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ui {

struct PropValue {
  enum class Kind { Integer, String, Ident, Set };
  Kind kind = Kind::Integer;
  std::int64_t integer = 0;
  std::string text;                // String and Ident
  std::vector<std::string> items;  // Set
};

struct ObjectDef {
  std::string name;
  std::string className;
  std::vector<std::pair<std::string, PropValue>> props;  // in stored order
  std::vector<ObjectDef> children;
};

class FormDefinitionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses one object with its children; throws FormDefinitionError with the line number.
ObjectDef ParseFormDefinition(std::string_view text);

}  // namespace ui
