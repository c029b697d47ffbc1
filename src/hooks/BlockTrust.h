#pragma once
// Whether a hook library's block that exists already is the program's own.
// The block's name is fixed by the contract, so another program can make
// it first, open to everyone, and read or write what the library puts in
// it. A block counts as ours only when its owner is the program's own (the
// person's account, or the token's default owner: the Administrators group
// for an elevated administrator), its access list lets nobody else in, and
// no process below the program's integrity level labelled it. The decision
// works on facts read from Windows (BlockCheck.h reads them); no
// <windows.h>, no allocation: the hook libraries use it too.
#include <cstddef>
#include <cstdint>

namespace idlezarep {

// A security identifier's bytes, as Windows lays them out.
struct SidBytes {
  const void* data = nullptr;
  std::size_t size = 0;
};
bool SameSid(SidBytes a, SidBytes b);

enum class AceKind { Allow, Deny, Other };
struct AceFact {
  AceKind kind = AceKind::Other;
  SidBytes sid;
};

// What the block's security descriptor says. More entries than kMaxAces are
// counted but not kept: such a list is not the owner-only one.
inline constexpr std::size_t kMaxAces = 8;
struct BlockFacts {
  bool read = false;  // the descriptor could be read at all
  SidBytes owner;
  bool hasDacl = false;  // no DACL: everyone has full access
  std::size_t aceCount = 0;
  AceFact aces[kMaxAces];
  bool labelled = false;  // a mandatory label, at labelRid
  std::uint32_t labelRid = 0;
};

// Who the program runs as.
struct ProgramFacts {
  SidBytes user;
  SidBytes defaultOwner;
  bool hasIntegrity = false;  // Windows before Vista has no integrity levels
  std::uint32_t integrityRid = 0;
};

enum class BlockVerdict {
  Ours,
  Unreadable,     // its security could not be read
  ForeignOwner,   // owned by another account
  OpenToAll,      // no access list
  NotOwnerOnly,   // its list lets another account in, or is not the owner-only one
  LabelledBelow,  // made by a process at a lower integrity level
};

BlockVerdict JudgeBlock(const BlockFacts& block, const ProgramFacts& program);

// For the check tool: a few words about a verdict.
const char* BlockVerdictText(BlockVerdict verdict);

}  // namespace idlezarep
