// The settings decision: whatever the policy values and the file hold, each
// setting takes a value in its range, from a source that holds one.
#include <cstdlib>

#include "FuzzInput.h"
#include "common/Settings.h"

namespace {

idlezarep::PolicyValue Policy(fuzz::Input& input) {
  idlezarep::PolicyValue value;
  const std::uint8_t flags = input.Byte();
  value.present = (flags & 1) != 0;
  value.numberReadable = (flags & 2) != 0;
  value.type = flags >> 4;
  value.number = input.U32();
  value.text = input.Text();
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  idlezarep::SettingSources sources;
  sources.machine = Policy(input);
  sources.user = Policy(input);
  sources.fileText = input.Rest();
  for (const idlezarep::IntSetting* setting : idlezarep::kIntSettings) {
    const idlezarep::IntDecision decision = idlezarep::DecideSetting(*setting, sources);
    if (decision.value < setting->lowest || decision.value > setting->highest) std::abort();
    if (decision.source == idlezarep::SettingSource::MachinePolicy && !sources.machine.present) std::abort();
    if (decision.source == idlezarep::SettingSource::UserPolicy && !sources.user.present) std::abort();
    (void)idlezarep::DescribeDecision(std::to_string(decision.value), decision);
  }
  for (const idlezarep::TextSetting* setting : idlezarep::kTextSettings) {
    const idlezarep::TextDecision decision = idlezarep::DecideSetting(*setting, sources);
    if (decision.source == idlezarep::SettingSource::MachinePolicy && !sources.machine.present) std::abort();
    if (decision.source == idlezarep::SettingSource::UserPolicy && !sources.user.present) std::abort();
    (void)idlezarep::DescribeDecision(decision.value, decision);
  }
  (void)idlezarep::RegistryTypeName(sources.machine.type);
  return 0;
}
