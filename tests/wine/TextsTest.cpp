// The person's title and texts as the program reads them: the settings file
// as editors save it (read by the program's own decoder, the ANSI step
// through the system's code page), the INI reader beside the system's
// profile service, the policy values in the registry, and the reminders of
// the main form taking the texts in turn.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "DoNotDisturb.h"
#include "Main.h"
#include "PolicyKeys.h"
#include "Registration.h"
#include "SystemClocks.h"
#include "common/PolicyValues.h"
#include "common/PublicFunc.h"
#include "hooks/IdleConst.h"
#include "popup/FmRemindPop.h"
#include "texts/IniText.h"
#include "ui/Application.h"
#include "ui/Font.h"
#include "ui/Handles.h"
#include "ui/MessageBox.h"
#include "ui/Text.h"

namespace {

using idlezarep::SettingsFileText;
using idlezarep::SettingSource;
using idlezarep::TextEncoding;
using Texts = std::vector<std::string>;
namespace policy = testing_policy;

std::string SettingsPath() { return idlezarep::ExecutableFolder() + "LastCondition.ini"; }
void WriteSettings(const std::string& bytes) { std::ofstream(SettingsPath(), std::ios::binary) << bytes; }

// The texts of today's Notepad: UTF-8 without a byte-order mark, which the
// profile service would read as the ANSI code page.
const std::string kUtf8File =
    "[ClockSet]\r\nWorkTimeRemind=2\r\n[Popup]\r\nTitle=休息一下\r\n"
    "[Texts]\r\n1=你已经工作{duration}了，站起来走走\r\n2=Встаньте и разомнитесь: {hours} ч {minutes} мин\r\n";

std::string Utf16Le(const std::wstring& text) {
  std::string bytes = "\xFF\xFE";
  for (const wchar_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>((c >> 8) & 0xFF);
  }
  return bytes;
}

class TextsFileTest : public ::testing::Test {
 protected:
  void TearDown() override {
    ::DeleteFileA(SettingsPath().c_str());
    ::RemoveDirectoryA(SettingsPath().c_str());
  }
  policy::Scope keys_;
};

TEST_F(TextsFileTest, ThePersonsWordsReadRightInEveryEncodingAndTheNumbersAsBefore) {
  const struct {
    const char* what;
    std::string bytes;
    TextEncoding encoding;
  } cases[] = {
      {"UTF-8 without a mark", kUtf8File, TextEncoding::Utf8},
      {"UTF-8 with a mark", "\xEF\xBB\xBF" + kUtf8File, TextEncoding::Utf8WithMark},
      {"UTF-16 LE with its mark",
       Utf16Le(L"[ClockSet]\r\nWorkTimeRemind=2\r\n[Popup]\r\nTitle=休息一下\r\n[Texts]\r\n1=你已经工作{duration}"
               L"了，站起来走走"
               L"\r\n2=Встаньте и разомнитесь: {hours} ч {minutes} мин\r\n"),
       TextEncoding::Utf16Le},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteSettings(c.bytes);
    const SettingsFileText file = idlezarep::ReadSettingsFileText();
    ASSERT_EQ(file.state, SettingsFileText::State::Read);
    EXPECT_EQ(file.size, c.bytes.size());
    EXPECT_EQ(file.decoded.encoding, c.encoding);
    EXPECT_EQ(idlezarep::ReadSetting(idlezarep::kPopupTitle), "休息一下");
    EXPECT_EQ(idlezarep::ReadSetting(idlezarep::kTexts),
              (Texts{"你已经工作{duration}了，站起来走走", "Встаньте и разомнитесь: {hours} ч {minutes} мин"}));
    EXPECT_EQ(idlezarep::ReadSetting(idlezarep::kWorkTimeRemind), 2) << "through the profile service";
  }

  // The ANSI code page through the system's own conversion (1252 in this
  // prefix: "é" is one byte, E9, which is no UTF-8).
  WriteSettings("[Popup]\r\nTitle=Pause caf\xE9\r\n[Texts]\r\n1=Caf\xE9 & cr\xE8me\r\n");
  EXPECT_EQ(::GetACP(), 1252u) << "the fixture is written in this code page";
  const SettingsFileText ansi = idlezarep::ReadSettingsFileText();
  EXPECT_EQ(ansi.decoded.encoding, TextEncoding::Ansi);
  EXPECT_EQ(idlezarep::ReadSetting(idlezarep::kPopupTitle), "Pause café");
  EXPECT_EQ(idlezarep::ReadSetting(idlezarep::kTexts), Texts{"Café & crème"});
}

TEST_F(TextsFileTest, AFileThatCannotBeReadGivesTheProgramsOwnWords) {
  EXPECT_EQ(idlezarep::ReadSettingsFileText().state, SettingsFileText::State::Missing);
  ASSERT_TRUE(::CreateDirectoryA(SettingsPath().c_str(), nullptr));
  EXPECT_EQ(idlezarep::ReadSettingsFileText().state, SettingsFileText::State::Missing) << "a folder of that name";
  ASSERT_TRUE(::RemoveDirectoryA(SettingsPath().c_str()));

  WriteSettings("[Texts]\n1=a\n" + std::string(idlezarep::kLargestSettingsFile, ';'));
  const SettingsFileText large = idlezarep::ReadSettingsFileText();
  EXPECT_EQ(large.state, SettingsFileText::State::TooLarge);
  EXPECT_TRUE(idlezarep::ReadSetting(idlezarep::kTexts).empty());

  // Held open by a program that shares it with nobody.
  WriteSettings("[Texts]\n1=a\n");
  const int handlesBefore = ui::LiveHandles(ui::HandleKind::Kernel);
  const HANDLE held = ::CreateFileA(SettingsPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const SettingsFileText locked = idlezarep::ReadSettingsFileText();
  ::CloseHandle(held);
  EXPECT_EQ(locked.state, SettingsFileText::State::Unreadable);
  EXPECT_EQ(locked.error, static_cast<std::uint32_t>(ERROR_SHARING_VIOLATION));
  EXPECT_EQ(idlezarep::ReadSetting(idlezarep::kTexts), Texts{"a"}) << "once it is let go";
  EXPECT_EQ(ui::LiveHandles(ui::HandleKind::Kernel), handlesBefore) << "every file closed";
}

// The program's own reader and the system's profile service agree on one
// value, for the rules a person would notice.
TEST_F(TextsFileTest, TheReaderAgreesWithTheProfileService) {
  const char* files[] = {
      "[Popup]\r\nTitle=Break\r\n",
      "[popup]\ntitle=Break\n",
      "  [Popup]  \n  Title  =  a b  \n",
      "[Popup]\nTitle=\t\"  quoted  \"\t\n",
      "[Popup]\nTitle='it'\n",
      "[Popup]\nTitle=\"it'\n",
      "[Popup]\nTitle=a=b\n",
      "[Popup]\nTitle=first\nTitle=second\n",
      "[Popup]\nTitle=\n",
      "[Popup] ; note\nTitle=x\n",
      "[Popup]\nTitle\n",
      "Title=x\n[Popup]\n",
      "[Popup]\n[Other]\nTitle=x\n",
      "[Popup]\nMonitor=Active\n[Other]\nTitle=y\n",
      "[Popup]\nTitle=x",
      "",
  };
  for (const char* bytes : files) {
    WriteSettings(bytes);
    const SettingsFileText file = idlezarep::ReadSettingsFileText();
    EXPECT_EQ(idlezarep::IniValue(file.decoded.text, "Popup", "Title").value_or(""),
              idlezarep::ReadIniString("Popup", "Title"))
        << bytes;
  }
}

TEST_F(TextsFileTest, PolicyValuesComeFirst) {
  WriteSettings(kUtf8File);
  // A REG_MULTI_SZ as the Group Policy editor writes it.
  const wchar_t list[] = L"站起来\0Встаньте\0\0";
  ASSERT_TRUE(policy::Write(false, L"Texts", REG_MULTI_SZ, list, sizeof list));
  auto texts = idlezarep::ReadSettingDecision(idlezarep::kTexts);
  EXPECT_EQ(texts.value, (Texts{"站起来", "Встаньте"}));
  EXPECT_EQ(texts.source, SettingSource::UserPolicy);
  EXPECT_EQ(texts.raw, "HKCU\\Software\\Policies\\IdleZarep\\Texts REG_MULTI_SZ \"站起来\" \"Встаньте\"");
  // A REG_SZ of one text, for the machine, comes first.
  ASSERT_TRUE(policy::WriteText(true, L"Texts", L"Office & co: {duration}"));
  EXPECT_EQ(idlezarep::ReadSetting(idlezarep::kTexts), Texts{"Office & co: {duration}"});
  // A REG_EXPAND_SZ is not taken.
  ASSERT_TRUE(policy::WriteText(true, L"Texts", L"%USERNAME%", REG_EXPAND_SZ));
  texts = idlezarep::ReadSettingDecision(idlezarep::kTexts);
  EXPECT_EQ(texts.source, SettingSource::UserPolicy);
  ASSERT_EQ(texts.passedOver.size(), 1u);
  EXPECT_EQ(texts.passedOver[0], "policy for the machine ignored: REG_EXPAND_SZ is not a REG_MULTI_SZ or REG_SZ");

  ASSERT_TRUE(policy::WriteText(false, L"PopupTitle", L"健康 & 安全"));
  EXPECT_EQ(idlezarep::ReadSettingDecision(idlezarep::kPopupTitle).source, SettingSource::UserPolicy);
  EXPECT_EQ(idlezarep::ReadSetting(idlezarep::kPopupTitle), "健康 & 安全");
  ASSERT_TRUE(policy::WriteText(true, L"PopupTitle", L""));
  EXPECT_EQ(idlezarep::ReadSetting(idlezarep::kPopupTitle), "") << "an empty title by policy: the program's own";

  policy::Remove(true);
  policy::Remove(false);
  EXPECT_EQ(idlezarep::ReadSettingDecision(idlezarep::kTexts).source, SettingSource::File);
  EXPECT_EQ(idlezarep::ReadSetting(idlezarep::kPopupTitle), "休息一下");
}

// The popup's labels draw "&" as typed (DT_NOPREFIX); the program's own
// words, which hold none, come out pixel for pixel as before.
TEST(TextsDrawing, TheProgramsOwnWordsDrawAsBeforeWithoutTheAcceleratorMark) {
  ui::Font font;
  font.SetName("宋体");
  font.SetHeight(-12);
  const auto draw = [&](const std::string& text, UINT flags) {
    const ui::ScreenDC screen(::GetDC(nullptr));
    const ui::MemoryDC dc(::CreateCompatibleDC(screen.get()));
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 300, -60, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const ui::BitmapHandle bitmap(::CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const ui::SelectScope selectBitmap(dc.get(), bitmap.get());
    const ui::SelectScope selectFont(dc.get(), font.Handle());
    RECT area{0, 0, 252, 60};
    ::PatBlt(dc.get(), 0, 0, 300, 60, WHITENESS);
    const std::wstring wide = ui::Widen(text);
    ::DrawTextW(dc.get(), wide.c_str(), static_cast<int>(wide.size()), &area, flags);
    ::GdiFlush();
    return std::string(static_cast<const char*>(bits), std::size_t{300} * 60 * 4);
  };
  const UINT text = DT_EXPANDTABS | DT_WORDBREAK;
  for (const int minutes : {60, 90, 125}) {
    const std::string words = idlezarep::ReminderText(minutes);
    EXPECT_EQ(draw(words, text | DT_NOPREFIX), draw(words, text)) << minutes;
  }
  EXPECT_EQ(draw(idlezarep::kReminderTitle, DT_EXPANDTABS | DT_NOPREFIX),
            draw(idlezarep::kReminderTitle, DT_EXPANDTABS));
  EXPECT_NE(draw("A&B", text | DT_NOPREFIX), draw("A&B", text)) << "the check can tell them apart";
}

// The main form with a settings file of today's Notepad: each reminder
// shown takes the next text, in the person's words.
class MainFormTextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    idlezarep::RegisterProgramClasses();
    ui::SetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return IDOK; });
    idlezarep::SetClockHook([this] { return clocks_; });
    idlezarep::SetBusyHook([this] { return busy_; });
    idlezarep::MainCounters() = {};
  }
  void TearDown() override {
    ui::Application::Instance().DestroyForms();
    idlezarep::SetClockHook(nullptr);
    idlezarep::SetBusyHook(nullptr);
    ui::SetMessageBoxHook(nullptr);
    ::DeleteFileA(SettingsPath().c_str());
    idlezarep::MainCounters() = {};
  }
  // A minute of work with a key press in it, and the tick at its end.
  void Minute(idlezarep::TFmIdleZarep* form) {
    clocks_.sinceStartMs += 60000;
    clocks_.awakeMs += 60000;
    clocks_.lastInputMs = static_cast<std::uint32_t>(clocks_.sinceStartMs - 1000);
    ::SendMessageW(form->KeyboardHook()->Window(), ::RegisterWindowMessageA(idlezarep::KeyDownMessageName), 0, 0);
    form->tmrIdleTimer(*form);
  }
  static idlezarep::TFmRemindPop* Last() {
    const auto& alive = idlezarep::TFmRemindPop::AliveWindows();
    return alive.empty() ? nullptr : alive.back();
  }
  // The newest popup's title and text, after `minutes` more minutes of use.
  std::string After(idlezarep::TFmIdleZarep* form, int minutes) {
    const std::size_t before = idlezarep::TFmRemindPop::AliveWindows().size();
    for (int i = 0; i < minutes; ++i) Minute(form);
    if (idlezarep::TFmRemindPop::AliveWindows().size() != before + 1) return "(no new popup)";
    return Last()->lblTitle->Caption() + " | " + Last()->lblTxt->Caption();
  }

  idlezarep::ClockReading clocks_{5000000, 4000000, 4900000, true};
  idlezarep::BusyReason busy_ = idlezarep::BusyReason::None;
};

TEST_F(MainFormTextsTest, EachReminderTakesTheNextOfThePersonsTexts) {
  WriteSettings(kUtf8File);
  auto* form = ui::Application::Instance().CreateForm<idlezarep::TFmIdleZarep>();
  EXPECT_EQ(After(form, 2), "休息一下 | 你已经工作0小时2分钟了，站起来走走");
  EXPECT_EQ(After(form, 2), "休息一下 | Встаньте и разомнитесь: 0 ч 4 мин");
  EXPECT_EQ(After(form, 2), "休息一下 | 你已经工作0小时6分钟了，站起来走走") << "round again";

  // A reminder that waited (a call) takes the next text when it comes.
  busy_ = idlezarep::BusyReason::Soft;
  EXPECT_EQ(After(form, 2), "(no new popup)");
  busy_ = idlezarep::BusyReason::None;
  EXPECT_EQ(After(form, 1), "休息一下 | Встаньте и разомнитесь: 0 ч 9 мин");

  // Saved again with another number and the same texts: on where it was.
  WriteSettings(kUtf8File + "[Quiet]\r\nDoNotDisturb=1\r\n");
  EXPECT_EQ(After(form, 1), "休息一下 | 你已经工作0小时10分钟了，站起来走走");
  // Other texts, a title with "&": from the first, every "&" as typed.
  WriteSettings("[ClockSet]\r\nWorkTimeRemind=2\r\n[Popup]\r\nTitle=Tom & Jerry\r\n[Texts]\r\n1=A&B\r\n2=B {x}\r\n");
  EXPECT_EQ(After(form, 2), "Tom & Jerry | A&B");
  // Saved again, the same texts, and held by a program that shares the file
  // with nobody at the tick that sees the change: the texts stay as they
  // were (the profile service gives the numbers' defaults meanwhile), and
  // the next tick reads the file again.
  WriteSettings(
      "[ClockSet]\r\nWorkTimeRemind=2\r\n[Popup]\r\nTitle=Tom & Jerry\r\n[Texts]\r\n1=A&B\r\n2=B {x}\r\n\r\n");
  const HANDLE held = ::CreateFileA(SettingsPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  Minute(form);
  EXPECT_EQ(form->Texts().Rotation().Texts(), (Texts{"A&B", "B {x}"}));
  EXPECT_EQ(form->WorkMinutes(), 60);
  ::CloseHandle(held);
  EXPECT_EQ(After(form, 1), "Tom & Jerry | B {x}") << "read again at the next tick; the turn went on";
  EXPECT_EQ(form->WorkMinutes(), 2);
  // The "&" is drawn, not taken for an accelerator's mark.
  const int withMark = Last()->lblTitle->Width();
  Last()->lblTitle->SetCaption("Tom  Jerry");
  EXPECT_GT(withMark, Last()->lblTitle->Width());

  // Without texts: the program's own words, the counting's composition.
  WriteSettings("[ClockSet]\r\nWorkTimeRemind=2\r\n[Texts]\r\n1=  \r\n");
  EXPECT_EQ(After(form, 2), std::string(idlezarep::kReminderTitle) + " | " + idlezarep::ReminderText(16));
}

// A repeated reminder is a reminder too: it takes the next text, and the
// regular one after it the one after that.
TEST_F(MainFormTextsTest, ARepeatedReminderTakesTheNextText) {
  WriteSettings(
      "[ClockSet]\r\nWorkTimeRemind=6\r\nRepeatRemind=4\r\n[Texts]\r\n1=A {minutes}\r\n2=B {minutes}\r\n3=C "
      "{minutes}\r\n");
  auto* form = ui::Application::Instance().CreateForm<idlezarep::TFmIdleZarep>();
  const std::string title = std::string(idlezarep::kReminderTitle) + " | ";
  EXPECT_EQ(After(form, 6), title + "A 6") << "the regular reminder";
  EXPECT_EQ(After(form, 4), title + "B 10") << "its repeat";
  EXPECT_EQ(After(form, 2), title + "C 12") << "the next regular one";
  EXPECT_EQ(After(form, 4), title + "A 16") << "round again";
}

TEST_F(MainFormTextsTest, ThePausesConfirmationsKeepTheirOwnWords) {
  WriteSettings(kUtf8File);
  auto* form = ui::Application::Instance().CreateForm<idlezarep::TFmIdleZarep>();
  form->RequestResume();
  ASSERT_NE(Last(), nullptr);
  EXPECT_EQ(Last()->lblTitle->Caption(), idlezarep::kReminderTitle);
  EXPECT_EQ(Last()->lblTxt->Caption(), idlezarep::kResumeConfirmation);
  EXPECT_EQ(After(form, 2), "休息一下 | 你已经工作0小时2分钟了，站起来走走") << "the first text is still the first";
}

}  // namespace
