// The form-definition reader: any text parses or is refused with its own
// error, never anything else.
#include "FuzzInput.h"
#include "ui/FormDefinition.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  try {
    (void)ui::ParseFormDefinition(input.Rest());
  } catch (const ui::FormDefinitionError&) {}
  return 0;
}
