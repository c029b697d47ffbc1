// Whether a block another program may have made first is the program's
// own: any owner, access list and label give a verdict, and a block judged
// the program's own lets in nobody but the person's account.
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "hooks/BlockTrust.h"

namespace {

idlezarep::SidBytes Sid(const std::string& bytes) { return {bytes.empty() ? nullptr : bytes.data(), bytes.size()}; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  const std::uint8_t flags = input.Byte();
  const std::string user = input.Text();
  const std::string defaultOwner = input.Text();
  const std::string owner = input.Text();
  idlezarep::ProgramFacts program{Sid(user), Sid(defaultOwner), (flags & 4) != 0, input.U32()};
  idlezarep::BlockFacts block;
  block.read = (flags & 1) != 0;
  block.hasDacl = (flags & 2) != 0;
  block.labelled = (flags & 8) != 0;
  block.labelRid = input.U32();
  block.owner = Sid(owner);
  block.aceCount = input.Byte() % 12;
  std::vector<std::string> sids;
  sids.reserve(idlezarep::kMaxAces);
  for (std::size_t i = 0; i < block.aceCount && i < idlezarep::kMaxAces; ++i) {
    block.aces[i].kind = static_cast<idlezarep::AceKind>(input.Byte() % 3);
    sids.push_back(input.Text());
    block.aces[i].sid = Sid(sids.back());
  }
  const idlezarep::BlockVerdict verdict = idlezarep::JudgeBlock(block, program);
  (void)idlezarep::BlockVerdictText(verdict);
  if (verdict == idlezarep::BlockVerdict::Ours) {
    if (!block.read || !block.hasDacl || block.aceCount > idlezarep::kMaxAces) std::abort();
    if (!idlezarep::SameSid(block.owner, program.user) && !idlezarep::SameSid(block.owner, program.defaultOwner))
      std::abort();
    for (std::size_t i = 0; i < block.aceCount; ++i)
      if (block.aces[i].kind != idlezarep::AceKind::Deny && !idlezarep::SameSid(block.aces[i].sid, program.user))
        std::abort();
  }
  return 0;
}
