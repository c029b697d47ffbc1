// What our hook libraries let other programs see: the keyboard library
// publishes no key code, and both blocks open to the person's own account
// alone, and only at the program's integrity level or above where the
// system keeps a mandatory label (Windows since Vista, and Wine 8).
#include <gtest/gtest.h>
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <cstdint>
#include <cstring>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "BlockSecurity.h"
#include "HookTestSupport.h"
#include "InjectedInput.h"
#include "common/PublicFunc.h"
#include "hooks/HookContract.h"
#include "hooks/HookSupport.h"
#include "hooks/IdleConst.h"
#include "hooks/KeyboardHook.h"
#include "hooks/MouseHook.h"
#include "ui/Text.h"
#include "ui/UtilityWindow.h"

namespace {

using hooktest::PressKey;
using hooktest::PumpUntil;
using namespace idlezarep;

// The SID that this process's token gives for `which` (TokenUser or
// TokenIntegrityLevel; both answers begin with the SID); empty when none.
std::vector<BYTE> TokenSid(TOKEN_INFORMATION_CLASS which) {
  HANDLE opened = nullptr;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &opened)) return {};
  const ui::KernelHandle token(opened);
  DWORD size = 0;
  ::GetTokenInformation(token.get(), which, nullptr, 0, &size);
  std::vector<BYTE> answer(size);
  if (size == 0 || !::GetTokenInformation(token.get(), which, answer.data(), size, &size)) return {};
  const PSID sid = reinterpret_cast<const SID_AND_ATTRIBUTES*>(answer.data())->Sid;
  const auto* first = static_cast<const BYTE*>(sid);
  return {first, first + ::GetLengthSid(sid)};
}

// The descriptor's parts named by `which` in their string form, for the log.
std::string Sddl(PSECURITY_DESCRIPTOR descriptor, SECURITY_INFORMATION which) {
  wchar_t* text = nullptr;
  if (!::ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor, SDDL_REVISION_1, which, &text, nullptr))
    return "?";
  const ui::LocalMemory owner(text);
  return ui::Narrow(text);
}

std::string SidText(PSID sid) {
  wchar_t* text = nullptr;
  if (!::ConvertSidToStringSidW(sid, &text)) return "?";
  const ui::LocalMemory owner(text);
  return ui::Narrow(text);
}

// The first entry of a SACL as "mask 0x3 S-1-16-...", for the log.
std::string LabelText(const ACL* sacl) {
  void* ace = nullptr;
  if (!sacl || sacl->AceCount == 0 || !::GetAce(const_cast<ACL*>(sacl), 0, &ace)) return "none";
  const auto* label = static_cast<const SYSTEM_MANDATORY_LABEL_ACE*>(ace);
  return "type " + std::to_string(label->Header.AceType) + " mask " + std::to_string(label->Mask) + " " +
         SidText(const_cast<DWORD*>(&label->SidStart));
}

// The DACL holds one entry, all access for `user`, and inherits nothing:
// nobody else may open the block.
void ExpectAccountOnly(PSECURITY_DESCRIPTOR descriptor, const ACL* dacl, const std::vector<BYTE>& user) {
  ASSERT_NE(dacl, nullptr) << "no DACL: anyone may open it";
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  ASSERT_TRUE(::GetSecurityDescriptorControl(descriptor, &control, &revision));
  EXPECT_TRUE(control & SE_DACL_PROTECTED) << "the DACL takes entries from its container";
  ASSERT_EQ(dacl->AceCount, 1);
  void* ace = nullptr;
  ASSERT_TRUE(::GetAce(const_cast<ACL*>(dacl), 0, &ace));
  const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(ace);
  EXPECT_EQ(allowed->Header.AceType, ACCESS_ALLOWED_ACE_TYPE);
  EXPECT_TRUE(::EqualSid(const_cast<DWORD*>(&allowed->SidStart), const_cast<BYTE*>(user.data())))
      << "the entry is not the account's";
  // Windows stores GENERIC_ALL mapped to the section's rights; Wine keeps it as given.
  EXPECT_TRUE(allowed->Mask == GENERIC_ALL || allowed->Mask == SECTION_ALL_ACCESS) << std::hex << allowed->Mask;
}

// The SACL holds the mandatory label at `level`: no reading or writing up.
void ExpectLabel(const ACL* sacl, const std::vector<BYTE>& level) {
  ASSERT_NE(sacl, nullptr);
  ASSERT_EQ(sacl->AceCount, 1);
  void* ace = nullptr;
  ASSERT_TRUE(::GetAce(const_cast<ACL*>(sacl), 0, &ace));
  const auto* label = static_cast<const SYSTEM_MANDATORY_LABEL_ACE*>(ace);
  EXPECT_EQ(label->Header.AceType, SYSTEM_MANDATORY_LABEL_ACE_TYPE);
  EXPECT_EQ(label->Mask, static_cast<DWORD>(SYSTEM_MANDATORY_LABEL_NO_READ_UP | SYSTEM_MANDATORY_LABEL_NO_WRITE_UP));
  EXPECT_TRUE(::EqualSid(const_cast<DWORD*>(&label->SidStart), const_cast<BYTE*>(level.data())))
      << "the label is not at the process's integrity level";
}

// The descriptors the libraries give their blocks, before any system keeps
// them: the label's form is checked here even where the system drops it.
TEST(PrivateBlocksTest, TheDescriptorGivesTheAccountAloneAndTheLabelWhenAsked) {
  const std::vector<BYTE> user = TokenSid(TokenUser);
  const std::vector<BYTE> level = TokenSid(TokenIntegrityLevel);
  ASSERT_FALSE(user.empty());
  ASSERT_FALSE(level.empty()) << "the token has no integrity level";
  for (const bool labelled : {true, false}) {
    SCOPED_TRACE(labelled ? "with the label" : "without the label");
    const ui::LocalMemory descriptor = hooklib::BlockSecurity(labelled);
    ASSERT_TRUE(descriptor);
    ASSERT_TRUE(::IsValidSecurityDescriptor(descriptor.get()));
    BOOL present = FALSE, defaulted = FALSE;
    ACL* dacl = nullptr;
    ASSERT_TRUE(::GetSecurityDescriptorDacl(descriptor.get(), &present, &dacl, &defaulted));
    EXPECT_TRUE(present);
    ExpectAccountOnly(descriptor.get(), dacl, user);
    ACL* sacl = nullptr;
    ASSERT_TRUE(::GetSecurityDescriptorSacl(descriptor.get(), &present, &sacl, &defaulted));
    if (labelled) {
      EXPECT_TRUE(present);
      ExpectLabel(sacl, level);
    } else {
      EXPECT_FALSE(present && sacl && sacl->AceCount > 0) << "a label where none was asked for";
    }
  }
}

// Both blocks as the system keeps them, read back through their handles.
TEST(PrivateBlocksTest, TheBlocksOpenToTheAccountAloneWithTheLabel) {
  hooktest::BoxRecorder recorder;
  TMouseHook mouse;
  TKeyboardHook keys;
  ASSERT_TRUE(mouse.Start());
  ASSERT_TRUE(keys.Start());
  const std::vector<BYTE> user = TokenSid(TokenUser);
  const std::vector<BYTE> level = TokenSid(TokenIntegrityLevel);
  ASSERT_FALSE(user.empty());
  for (const char* name : {MouseMappingName, KeyboardMappingName}) {
    SCOPED_TRACE(name);
    const ui::KernelHandle block(::OpenFileMappingA(READ_CONTROL, FALSE, name));
    ASSERT_TRUE(block) << ::GetLastError();

    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ACL* dacl = nullptr;
    ASSERT_EQ(::GetSecurityInfo(block.get(), SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl,
                                nullptr, &descriptor),
              static_cast<DWORD>(ERROR_SUCCESS));
    const ui::LocalMemory daclOwner(descriptor);
    ExpectAccountOnly(descriptor, dacl, user);

    PSECURITY_DESCRIPTOR labelDescriptor = nullptr;
    ACL* sacl = nullptr;
    const DWORD read = ::GetSecurityInfo(block.get(), SE_KERNEL_OBJECT, LABEL_SECURITY_INFORMATION, nullptr, nullptr,
                                         nullptr, &sacl, &labelDescriptor);
    const ui::LocalMemory labelOwner(labelDescriptor);
    // What the system kept, for the log (Wine 8 writes no label in the
    // string form, so the label is shown from its entry).
    std::cout << name << ": " << Sddl(descriptor, DACL_SECURITY_INFORMATION) << ", label "
              << (read == ERROR_SUCCESS ? LabelText(sacl) : "unreadable (" + std::to_string(read) + ")") << "\n";
    // Windows since Vista keeps it, and so does Wine 8 (a label given
    // through the descriptor at creation reads back from the handle).
    ASSERT_EQ(read, static_cast<DWORD>(ERROR_SUCCESS)) << "the label cannot be read";
    ASSERT_TRUE(sacl && sacl->AceCount > 0) << "no mandatory label";
    ExpectLabel(sacl, level);
  }
  EXPECT_TRUE(recorder.boxes.empty());
}

// Runs wine_block_reader (beside this test) in a process of its own and
// gives the block's first `size` bytes as it read them; empty when it could
// not read them.
std::vector<unsigned char> ReadFromAnotherProcess(const char* name, DWORD size) {
  SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!::CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) return {};
  const ui::KernelHandle reading(readEnd);
  ui::KernelHandle writing(writeEnd);
  ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  std::string commandLine = "\"" + ExecutableFolder() + "wine_block_reader.exe\" " + name + " " + std::to_string(size);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
                        &startup, &process))
    return {};
  const ui::KernelHandle processHandle(process.hProcess), threadHandle(process.hThread);
  writing.reset();  // the reader holds the only write end: its exit ends the pipe
  std::string printed;
  char buffer[256];
  DWORD got = 0;
  while (::ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0) printed.append(buffer, got);
  DWORD code = 1;
  if (::WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0 ||
      !::GetExitCodeProcess(process.hProcess, &code) || code != 0) {
    ADD_FAILURE() << "the reader failed with " << code << ": " << printed;
    return {};
  }
  std::vector<unsigned char> bytes;
  for (size_t i = 0; i + 1 < printed.size() && bytes.size() < size; i += 2)
    bytes.push_back(static_cast<unsigned char>(std::stoul(printed.substr(i, 2), nullptr, 16)));
  return bytes;
}

struct Notification {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Keys pressed through the system's input path reach the shipped keyboard
// library, which reports each one and keeps which it was to itself: another
// process reading the block finds the count and AnyKey, and the window's
// notifications carry AnyKey too.
TEST(PrivateBlocksTest, TypedKeysLeaveNoKeyCodeInTheBlockNorInTheNotifications) {
  const ui::ModuleHandle keyboard(::LoadLibraryA("IdleKeyboard.dll"));
  ASSERT_TRUE(keyboard);
  const auto enable = hooks::ProcAddress<EnableKeyboardHookProc>(keyboard.get(), EnableKeyboardHookName);
  const auto disable = hooks::ProcAddress<DisableKeyboardHookProc>(keyboard.get(), DisableKeyboardHookName);
  ASSERT_TRUE(enable && disable);
  const UINT keyDown = ::RegisterWindowMessageA(KeyDownMessageName);
  const UINT keyUp = ::RegisterWindowMessageA(KeyUpMessageName);
  std::vector<Notification> seen;
  ui::UtilityWindow window;
  ASSERT_TRUE(window.Create([&](ui::Message& message) {
    if (message.Msg == keyDown || message.Msg == keyUp) seen.push_back({message.Msg, message.WParam, message.LParam});
  }));
  ASSERT_NE(enable(window.Handle()), 0);

  // Letters and digits: codes that the block's small count cannot take by chance.
  const WORD typed[] = {'P', 'A', 'S', 'W', 'O', 'R', 'D', '7', 'K'};
  std::vector<Notification> expected;
  for (const WORD key : typed) {
    for (const bool down : {true, false}) {
      const size_t before = seen.size();
      PressKey(key, down);
      EXPECT_TRUE(PumpUntil([&] { return seen.size() > before; }, 5000)) << "key " << key << (down ? " down" : " up");
      expected.push_back({down ? keyDown : keyUp, static_cast<WPARAM>(AnyKey), 0});
    }
  }
  const std::vector<unsigned char> bytes = ReadFromAnotherProcess(KeyboardMappingName, sizeof(KeyboardBlock));
  disable();

  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].message, expected[i].message);
    EXPECT_EQ(seen[i].wParam, expected[i].wParam);
    EXPECT_EQ(seen[i].lParam, expected[i].lParam);
  }
  ASSERT_EQ(bytes.size(), sizeof(KeyboardBlock));
  KeyboardBlock block{};
  std::memcpy(&block, bytes.data(), sizeof block);
  EXPECT_EQ(block.Sequence, std::size(typed) * 2) << "the block counts every event";
  EXPECT_EQ(block.Reserved, 0u);
  EXPECT_EQ(block.KeyValue, AnyKey);
  for (const WORD key : typed)
    for (const unsigned char byte : bytes) EXPECT_NE(byte, key) << "the block holds the code of key " << key;
}

}  // namespace
