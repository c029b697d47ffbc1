#include "BlockTrust.h"

#include <cstring>

namespace idlezarep {

bool SameSid(SidBytes a, SidBytes b) {
  return a.data && b.data && a.size > 0 && a.size == b.size && std::memcmp(a.data, b.data, a.size) == 0;
}

BlockVerdict JudgeBlock(const BlockFacts& block, const ProgramFacts& program) {
  if (!block.read) return BlockVerdict::Unreadable;
  if (!SameSid(block.owner, program.user) && !SameSid(block.owner, program.defaultOwner))
    return BlockVerdict::ForeignOwner;
  if (!block.hasDacl) return BlockVerdict::OpenToAll;
  // Only entries that let the person's account in; an entry that denies
  // takes access away from whoever it names. An empty list lets nobody in,
  // which no library makes and nobody else could use either.
  if (block.aceCount > kMaxAces) return BlockVerdict::NotOwnerOnly;
  bool allowsUser = false;
  for (std::size_t i = 0; i < block.aceCount; ++i) {
    const AceFact& ace = block.aces[i];
    if (ace.kind == AceKind::Deny) continue;
    if (ace.kind != AceKind::Allow || !SameSid(ace.sid, program.user)) return BlockVerdict::NotOwnerOnly;
    allowsUser = true;
  }
  if (!allowsUser) return BlockVerdict::NotOwnerOnly;
  // A process below medium level labels what it makes with its own level;
  // one at medium or above leaves no label, which Windows reads as medium.
  if (program.hasIntegrity && block.labelled && block.labelRid < program.integrityRid)
    return BlockVerdict::LabelledBelow;
  return BlockVerdict::Ours;
}

const char* BlockVerdictText(BlockVerdict verdict) {
  switch (verdict) {
    case BlockVerdict::Ours:
      return "the program's own";
    case BlockVerdict::Unreadable:
      return "its security cannot be read";
    case BlockVerdict::ForeignOwner:
      return "owned by another account";
    case BlockVerdict::OpenToAll:
      return "open to everyone (no access list)";
    case BlockVerdict::NotOwnerOnly:
      return "its access list is not the owner-only one";
    case BlockVerdict::LabelledBelow:
      return "made at a lower integrity level";
  }
  return "?";
}

}  // namespace idlezarep
