#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "hooks/BlockTrust.h"

namespace {

using idlezarep::AceKind;
using idlezarep::BlockFacts;
using idlezarep::BlockVerdict;
using idlezarep::ProgramFacts;
using idlezarep::SidBytes;

// SIDs as Windows lays them out: revision, count, authority, sub-authorities.
std::vector<std::uint8_t> Sid(std::initializer_list<std::uint32_t> subs, std::uint8_t authority = 5) {
  std::vector<std::uint8_t> bytes{1, static_cast<std::uint8_t>(subs.size()), 0, 0, 0, 0, 0, authority};
  for (const std::uint32_t sub : subs)
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(sub >> shift));
  return bytes;
}
SidBytes View(const std::vector<std::uint8_t>& sid) { return {sid.data(), sid.size()}; }

const auto user = Sid({21, 1111, 2222, 3333, 1001});
const auto userAgain = Sid({21, 1111, 2222, 3333, 1001});  // the same SID, elsewhere in memory
const auto otherUser = Sid({21, 1111, 2222, 3333, 1002});
const auto administrators = Sid({32, 544});
const auto everyone = Sid({0}, 1);
constexpr std::uint32_t kLow = 0x1000, kMedium = 0x2000, kHigh = 0x3000;

BlockFacts OwnerOnly(const std::vector<std::uint8_t>& owner) {
  BlockFacts block;
  block.read = true;
  block.owner = View(owner);
  block.hasDacl = true;
  block.aceCount = 1;
  block.aces[0] = {AceKind::Allow, View(userAgain)};
  return block;
}

TEST(BlockTrustTest, SidsCompareByTheirBytes) {
  EXPECT_TRUE(idlezarep::SameSid(View(user), View(userAgain)));
  EXPECT_FALSE(idlezarep::SameSid(View(user), View(otherUser)));
  EXPECT_FALSE(idlezarep::SameSid(View(administrators), View(Sid({32, 544, 1}))));
  EXPECT_FALSE(idlezarep::SameSid({}, {}));
}

TEST(BlockTrustTest, OnlyABlockOfTheProgramsOwnIsOurs) {
  ProgramFacts person{View(user), View(user), true, kMedium};
  ProgramFacts elevated{View(user), View(administrators), true, kHigh};
  const auto with = [](BlockFacts block, auto change) {
    change(block);
    return block;
  };
  const struct {
    const char* what;
    BlockFacts block;
    ProgramFacts program;
    BlockVerdict verdict;
  } cases[] = {
      {"the library's own block", OwnerOnly(user), person, BlockVerdict::Ours},
      {"an elevated administrator's: owned by the Administrators group", OwnerOnly(administrators), elevated,
       BlockVerdict::Ours},
      {"an elevated administrator's, owned by the person", OwnerOnly(user), elevated, BlockVerdict::Ours},
      {"owned by the Administrators group, the program not elevated", OwnerOnly(administrators), person,
       BlockVerdict::ForeignOwner},
      {"owned by another account", OwnerOnly(otherUser), person, BlockVerdict::ForeignOwner},
      {"its security unreadable", with(OwnerOnly(user), [](BlockFacts& b) { b.read = false; }), person,
       BlockVerdict::Unreadable},
      {"no access list: open to everyone", with(OwnerOnly(user), [](BlockFacts& b) { b.hasDacl = false; }), person,
       BlockVerdict::OpenToAll},
      {"everyone allowed", with(OwnerOnly(user), [](BlockFacts& b) { b.aces[0].sid = View(everyone); }), person,
       BlockVerdict::NotOwnerOnly},
      {"the person and everyone",
       with(OwnerOnly(user),
            [](BlockFacts& b) {
              b.aceCount = 2;
              b.aces[1] = {AceKind::Allow, View(everyone)};
            }),
       person, BlockVerdict::NotOwnerOnly},
      {"another account denied besides: nothing more let in",
       with(OwnerOnly(user),
            [](BlockFacts& b) {
              b.aceCount = 2;
              b.aces[1] = {AceKind::Deny, View(otherUser)};
            }),
       person, BlockVerdict::Ours},
      {"an entry of another kind", with(OwnerOnly(user), [](BlockFacts& b) { b.aces[0].kind = AceKind::Other; }),
       person, BlockVerdict::NotOwnerOnly},
      {"an empty list", with(OwnerOnly(user), [](BlockFacts& b) { b.aceCount = 0; }), person,
       BlockVerdict::NotOwnerOnly},
      {"more entries than are kept", with(OwnerOnly(user), [](BlockFacts& b) { b.aceCount = idlezarep::kMaxAces + 1; }),
       person, BlockVerdict::NotOwnerOnly},
      {"labelled low: made by a sandboxed process",
       with(OwnerOnly(user),
            [](BlockFacts& b) {
              b.labelled = true;
              b.labelRid = kLow;
            }),
       person, BlockVerdict::LabelledBelow},
      {"labelled medium, the program elevated",
       with(OwnerOnly(user),
            [](BlockFacts& b) {
              b.labelled = true;
              b.labelRid = kMedium;
            }),
       elevated, BlockVerdict::LabelledBelow},
      {"labelled at the program's level",
       with(OwnerOnly(administrators),
            [](BlockFacts& b) {
              b.labelled = true;
              b.labelRid = kHigh;
            }),
       elevated, BlockVerdict::Ours},
      {"no label: made at medium or above", OwnerOnly(user), elevated, BlockVerdict::Ours},
      {"a system without integrity levels",
       with(OwnerOnly(user),
            [](BlockFacts& b) {
              b.labelled = true;
              b.labelRid = kLow;
            }),
       ProgramFacts{View(user), View(user), false, 0}, BlockVerdict::Ours},
  };
  for (const auto& c : cases) EXPECT_EQ(idlezarep::JudgeBlock(c.block, c.program), c.verdict) << c.what;
}

}  // namespace
