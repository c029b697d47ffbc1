#include "BlockCheck.h"

#include <aclapi.h>

#include "ui/Handles.h"

namespace idlezarep {

namespace {

// One answer of the token, in a buffer of its own: a SID and its header.
struct TokenAnswer {
  union {
    TOKEN_USER user;
    TOKEN_OWNER owner;
    TOKEN_MANDATORY_LABEL label;
    BYTE bytes[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
  };
  bool Ask(HANDLE token, TOKEN_INFORMATION_CLASS which) {
    DWORD size = 0;
    return ::GetTokenInformation(token, which, bytes, sizeof bytes, &size) != FALSE;
  }
};

SidBytes BytesOf(PSID sid) {
  if (!sid || !::IsValidSid(sid)) return {};
  return {sid, ::GetLengthSid(sid)};
}

// The last sub-authority: an integrity level's RID.
std::uint32_t LastRid(PSID sid) {
  const UCHAR count = *::GetSidSubAuthorityCount(sid);
  return count > 0 ? *::GetSidSubAuthority(sid, count - 1) : 0;
}

void ReadAces(PACL dacl, BlockFacts& block) {
  block.aceCount = dacl->AceCount;
  for (DWORD i = 0; i < dacl->AceCount && i < kMaxAces; ++i) {
    void* entry = nullptr;
    if (!::GetAce(dacl, i, &entry)) {
      block.aceCount = kMaxAces + 1;  // unreadable: not the owner-only list
      return;
    }
    const auto* header = static_cast<const ACE_HEADER*>(entry);
    AceFact& fact = block.aces[i];
    if (header->AceType == ACCESS_ALLOWED_ACE_TYPE) {
      fact = {AceKind::Allow, BytesOf(&static_cast<ACCESS_ALLOWED_ACE*>(entry)->SidStart)};
    } else if (header->AceType == ACCESS_DENIED_ACE_TYPE) {
      fact = {AceKind::Deny, BytesOf(&static_cast<ACCESS_DENIED_ACE*>(entry)->SidStart)};
    } else {
      fact = {AceKind::Other, {}};
    }
  }
}

void ReadLabel(PACL sacl, BlockFacts& block) {
  for (DWORD i = 0; i < sacl->AceCount; ++i) {
    void* entry = nullptr;
    if (!::GetAce(sacl, i, &entry)) return;
    if (static_cast<const ACE_HEADER*>(entry)->AceType != SYSTEM_MANDATORY_LABEL_ACE_TYPE) continue;
    block.labelled = true;
    block.labelRid = LastRid(&static_cast<SYSTEM_MANDATORY_LABEL_ACE*>(entry)->SidStart);
    return;
  }
}

}  // namespace

BlockVerdict CheckBlock(HANDLE mapping) {
  HANDLE opened = nullptr;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &opened)) return BlockVerdict::Unreadable;
  const ui::KernelHandle token(opened);
  TokenAnswer user, owner, level;
  ProgramFacts program;
  if (user.Ask(token.get(), TokenUser)) program.user = BytesOf(user.user.User.Sid);
  if (owner.Ask(token.get(), TokenOwner)) program.defaultOwner = BytesOf(owner.owner.Owner);
  if (level.Ask(token.get(), TokenIntegrityLevel) && ::IsValidSid(level.label.Label.Sid)) {
    program.hasIntegrity = true;
    program.integrityRid = LastRid(level.label.Label.Sid);
  }

  PSID ownerSid = nullptr;
  PACL dacl = nullptr, sacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  const DWORD parts = OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
  // Windows before Vista knows no label to ask for.
  DWORD error = ::GetSecurityInfo(mapping, SE_KERNEL_OBJECT, parts | LABEL_SECURITY_INFORMATION, &ownerSid, nullptr,
                                  &dacl, &sacl, &descriptor);
  if (error != ERROR_SUCCESS && !program.hasIntegrity) {
    sacl = nullptr;
    error = ::GetSecurityInfo(mapping, SE_KERNEL_OBJECT, parts, &ownerSid, nullptr, &dacl, nullptr, &descriptor);
  }
  const ui::LocalMemory held(descriptor);
  BlockFacts block;
  block.read = error == ERROR_SUCCESS && descriptor != nullptr;
  if (!block.read) return JudgeBlock(block, program);
  block.owner = BytesOf(ownerSid);
  block.hasDacl = dacl != nullptr;
  if (dacl) ReadAces(dacl, block);
  if (sacl) ReadLabel(sacl, block);
  return JudgeBlock(block, program);
}

}  // namespace idlezarep
