// The popup component under Wine: its values from the form definitions,
// stacking, the font writers, and what a failed show leaves behind.
#include <fstream>

#include "Main.h"
#include "PopupFixture.h"
#include "UseMonitor.h"
#include "common/PublicFunc.h"
#include "ui/Application.h"
#include "ui/FormDefinition.h"
#include "ui/Handles.h"

namespace popup_test {
namespace {

using idlezarep::mbHorizontal;
using idlezarep::mbVertical;

ui::FontAttributes ProgramFont(ui::FontStyles style) { return {"宋体", -12, style, ANSI_CHARSET, ui::clWindowText}; }

TEST_F(PopupTest, TheProgramsComponentHasItsStoredValues) {
  EXPECT_EQ(pop_->Width(), 300);
  EXPECT_EQ(pop_->Height(), 117);  // stored over the constructor's 185
  EXPECT_EQ(pop_->TimeOut(), 30);  // not stored: the constructor's
  EXPECT_EQ(pop_->ScrollSpeed(), 10);
  EXPECT_EQ(pop_->Orientation(), mbVertical);
  EXPECT_EQ(pop_->GradientColorStart(), 0x00FFCC99);
  EXPECT_EQ(pop_->GradientColorEnd(), 0x00FFFFFF);
  EXPECT_EQ(pop_->TxtFont().Attributes(), ProgramFont(0));
  EXPECT_EQ(pop_->TxtOverFont().Attributes(), ProgramFont(ui::fsUnderline));
  EXPECT_EQ(pop_->TitleFont().Attributes(), ProgramFont(ui::fsBold));
  EXPECT_EQ(pop_->PopPosY(), 0);
  EXPECT_EQ(pop_->PopCount(), 0);
  EXPECT_FALSE(pop_->OnURLClick);
}

TEST_F(PopupTest, ADefinitionThatStoresNothingKeepsTheConstructorsValues) {
  ui::Component root(nullptr);
  ui::LoadComponents(root, ui::ParseFormDefinition(R"(object R: TRoot
  object bare: TRemindPop
  end
  object odd: TRemindPop
    ScrollSpeed = 266
    Orientation = mbHorizontal
    TimeOut = 0
  end
end)"),
                     ui::MethodTable{});
  const auto* bare = root.Find<TRemindPop>("bare");
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->Width(), 300);               // not the declared 200
  EXPECT_EQ(bare->Height(), 185);              // not 100
  EXPECT_EQ(bare->ScrollSpeed(), 10);          // not 9
  EXPECT_EQ(bare->Orientation(), mbVertical);  // not mbHorizontal
  EXPECT_EQ(bare->TimeOut(), 30);
  EXPECT_EQ(bare->GradientColorStart(), 0x00FFCC99);
  EXPECT_EQ(bare->GradientColorEnd(), ui::clWhite);
  EXPECT_EQ(bare->TxtFont().Style(), 0);
  EXPECT_EQ(bare->TxtOverFont().Style(), ui::fsUnderline);
  EXPECT_EQ(bare->TitleFont().Style(), ui::fsBold);
  EXPECT_EQ(bare->TitleFont().Color(), ui::clWindowText);
  const auto* odd = root.Find<TRemindPop>("odd");
  EXPECT_EQ(odd->ScrollSpeed(), 10);  // 266 keeps its low 8 bits
  EXPECT_EQ(odd->Orientation(), mbHorizontal);
  EXPECT_EQ(odd->TimeOut(), 0);
}

TEST_F(PopupTest, TheMainFormShowsItsReminderThroughItsComponent) {
  const std::string settings = idlezarep::ExecutableFolder() + "LastCondition.ini";
  std::ofstream(settings) << "[ClockSet]\nWorkTimeRemind=1\nRestTimeRemind=5\n";
  idlezarep::MainCounters() = {};
  auto* form = ui::Application::Instance().CreateForm<idlezarep::TFmIdleZarep>();
  ASSERT_NE(form->msnp, nullptr);
  EXPECT_EQ(form->msnp->Owner(), form);
  EXPECT_EQ(form->msnp->Height(), 117);
  EXPECT_EQ(form->msnp->TitleFont().Attributes(), ProgramFont(ui::fsBold));

  form->MouseActivity(512, 10, 10);
  form->tmrIdleTimer(*form->tmrIdle);  // one minute of use: a reminder is due
  // Removed only now: a file gone at a tick gives the defaults from that tick.
  ::DeleteFileA(settings.c_str());
  ASSERT_EQ(TFmRemindPop::AliveWindows().size(), 1u);
  TFmRemindPop* window = Newest();
  EXPECT_EQ(window->lblTitle->Caption(), "健康提示");
  EXPECT_EQ(window->lblTxt->Caption(), idlezarep::ReminderText(1));
  EXPECT_EQ(window->RemindID(), 0);
  EXPECT_EQ(form->msnp->PopCount(), 1);
  ui::Application::Instance().DestroyForms();  // the component frees its open popup
  EXPECT_TRUE(TFmRemindPop::AliveWindows().empty());
  idlezarep::MainCounters() = {};
}

TEST_F(PopupTest, PopupsStackByTheOpenCountTimesHeight) {
  const RECT area = WorkArea();
  TFmRemindPop* first = Show();
  EXPECT_EQ(pop_->PopPosY(), 0);
  EXPECT_EQ(pop_->PopCount(), 1);
  TFmRemindPop* second = Show();
  EXPECT_EQ(pop_->PopPosY(), 117);
  TFmRemindPop* third = Show();
  EXPECT_EQ(pop_->PopPosY(), 234);
  EXPECT_EQ(pop_->PopCount(), 3);
  for (TFmRemindPop* w : {first, second, third}) SlideIn(w);
  const RECT r1 = WindowRect(first->Handle()), r2 = WindowRect(second->Handle()), r3 = WindowRect(third->Handle());
  EXPECT_EQ(r1.bottom, area.bottom);
  EXPECT_EQ(r2.bottom, r1.top);  // the second sits on the first
  EXPECT_EQ(r3.bottom, r2.top);
  for (const RECT& r : {r1, r2, r3}) {
    EXPECT_EQ(r.right, area.right);
    EXPECT_EQ(r.right - r.left, 300);
    EXPECT_EQ(r.bottom - r.top, 117);
  }

  // The lowest closes: the next popup takes the place of the one still there.
  SlideOut(first);
  PumpExceptTimers();
  EXPECT_EQ(pop_->PopCount(), 2);
  Show();
  EXPECT_EQ(pop_->PopPosY(), 234);
  EXPECT_EQ(WindowRect(second->Handle()).bottom, area.bottom - 117);  // windows never move once placed

  // A changed Height counts for later popups only.
  pop_->SetHeight(50);
  Show();
  EXPECT_EQ(pop_->PopPosY(), 3 * 50);
  EXPECT_EQ(WindowRect(third->Handle()).bottom, area.bottom - 234);
  EXPECT_EQ(pop_->PopCount(), 4);
}

TEST_F(PopupTest, At150PercentPopupsStackByTheirScaledHeight) {
  AtDpi(144);
  const RECT area = WorkArea();
  TFmRemindPop* first = Show();
  TFmRemindPop* second = Show();
  EXPECT_EQ(pop_->PopPosY(), 176);
  EXPECT_EQ(pop_->Height(), 117);  // the component keeps its own value
  SlideIn(first);
  SlideIn(second);
  const RECT r1 = WindowRect(first->Handle()), r2 = WindowRect(second->Handle());
  EXPECT_EQ(r1.bottom, area.bottom);
  EXPECT_EQ(r2.bottom, r1.top);
  EXPECT_EQ(r2.top, area.bottom - 2 * 176);
  EXPECT_EQ(r2.right, area.right);
}

// Asked without opening a popup, the next landing is where the next popup
// does land, on the primary monitor and on the active one (the virtual
// desktop has one monitor: both are it), at 100 % and at 150 %.
TEST_F(PopupTest, TheNextLandingIsWhereTheNextPopupLands) {
  using idlezarep::PopupMonitor;
  const struct {
    PopupMonitor choice;
    int dpi, width, height;
  } cases[] = {{PopupMonitor::Primary, 96, 300, 117}, {PopupMonitor::Active, 144, 450, 176}};
  const RECT area = WorkArea();
  for (const auto& c : cases) {
    pop_->SetMonitorChoice(c.choice);
    AtDpi(c.dpi);
    std::vector<TFmRemindPop*> windows;
    for (int i = 0; i < 3; ++i) {
      const idlezarep::PopupLanding landing = pop_->NextLanding();
      EXPECT_EQ(TFmRemindPop::AliveWindows().size(), windows.size()) << "asking opened nothing";
      EXPECT_EQ(pop_->PopCount(), i);
      EXPECT_EQ(landing.screen.dpi, c.dpi);
      EXPECT_EQ(landing.workArea, (idlezarep::PixelRect{area.left, area.top, area.right, area.bottom}));
      EXPECT_EQ(landing.popPosY, i * c.height);
      windows.push_back(Show());
      SlideIn(windows.back());
      const RECT r = WindowRect(windows.back()->Handle());
      EXPECT_EQ((idlezarep::PixelRect{r.left, r.top, r.right, r.bottom}), landing.rect) << i;
      EXPECT_EQ(landing.rect.Width(), c.width);
      EXPECT_EQ(landing.rect.Height(), c.height);
      EXPECT_EQ(windows.back()->Place(), landing.rect);
    }
    for (TFmRemindPop* w : windows) SlideOut(w);
    PumpExceptTimers();
    EXPECT_EQ(pop_->PopCount(), 0);
  }
}

// A popup goes by itself only when its place is on no monitor any more: a
// display change that leaves it on one changes nothing; one that leaves
// it nowhere (the work area it was placed in lies off every monitor) makes
// it close as any popup closes, with no box.
TEST_F(PopupTest, APopupGoesWhenItsPlaceIsOnNoMonitor) {
  TFmRemindPop* kept = Show();
  SlideIn(kept);
  ::SendMessageW(kept->Handle(), WM_DISPLAYCHANGE, 32, MAKELPARAM(1024, 768));
  PumpExceptTimers();
  EXPECT_EQ(TFmRemindPop::AliveWindows().size(), 1u);
  EXPECT_EQ(pop_->PopCount(), 1);
  EXPECT_TRUE(::IsWindowVisible(kept->Handle()));

  // Wine keeps a work area set here for this process alone.
  const RECT area = WorkArea();
  RECT nowhere{area.right + 5000, area.bottom + 5000, area.right + 6000, area.bottom + 6000};
  ASSERT_TRUE(::SystemParametersInfoW(SPI_SETWORKAREA, 0, &nowhere, 0));
  RECT restore = area;
  TFmRemindPop* lost = Show();
  ::SystemParametersInfoW(SPI_SETWORKAREA, 0, &restore, 0);
  ASSERT_EQ(lost->Place().right, nowhere.right);
  EXPECT_EQ(pop_->PopCount(), 2);
  ::SendMessageW(lost->Handle(), WM_DISPLAYCHANGE, 32, MAKELPARAM(1024, 768));
  EXPECT_EQ(pop_->PopCount(), 1);
  PumpExceptTimers();  // frees it
  ASSERT_EQ(TFmRemindPop::AliveWindows().size(), 1u);
  EXPECT_EQ(TFmRemindPop::AliveWindows().front(), kept);
}

TEST_F(PopupTest, MoreClosesThanPopupsLeaveTheCountAtZero) {
  pop_->PopClosed();
  EXPECT_EQ(pop_->PopCount(), 0);
  pop_->SetPopPosY(999);                   // replaced before any window reads it
  TFmRemindPop* window = Show(0, "", "");  // an empty title and text still open and count
  EXPECT_EQ(pop_->PopPosY(), 0);
  EXPECT_EQ(pop_->PopCount(), 1);
  EXPECT_EQ(WindowRect(window->Handle()).top, WorkArea().bottom);
  pop_->PopClosed();
  pop_->PopClosed();
  EXPECT_EQ(pop_->PopCount(), 0);
}

TEST_F(PopupTest, FontWritersCopyEveryAttributeAndKeepNothing) {
  using Writer = void (TRemindPop::*)(const ui::Font*);
  using Reader = ui::Font& (TRemindPop::*)();
  const struct {
    Writer write;
    Reader read;
  } properties[] = {{&TRemindPop::SetTxtFont, &TRemindPop::TxtFont},
                    {&TRemindPop::SetTxtOverFont, &TRemindPop::TxtOverFont},
                    {&TRemindPop::SetTitleFont, &TRemindPop::TitleFont}};
  for (const auto& p : properties) {
    ui::Font& held = (pop_->*p.read)();
    const ui::FontAttributes before = held.Attributes();
    (pop_->*p.write)(&held);  // its own object: nothing happens
    EXPECT_EQ(held.Attributes(), before);

    ui::Font other;
    other.SetName("Arial");
    other.SetHeight(-20);
    other.SetStyle(ui::fsItalic | ui::fsStrikeOut);
    other.SetCharset(GB2312_CHARSET);
    other.SetColor(0x000000FF);
    (pop_->*p.write)(&other);
    EXPECT_EQ(&(pop_->*p.read)(), &held);  // the same object, with the other's attributes
    EXPECT_EQ(held.Attributes(), other.Attributes());
    other.SetHeight(-30);  // later changes stay with the other font
    other.SetName("Courier New");
    EXPECT_EQ(held.Height(), -20);
    EXPECT_EQ(held.Name(), "Arial");

    const ui::FontAttributes kept = held.Attributes();
    EXPECT_THROW((pop_->*p.write)(nullptr), std::invalid_argument);
    EXPECT_EQ(held.Attributes(), kept);
  }
}

TEST_F(PopupTest, AFailedShowLowersTheCountAgainAndFreesTheWindow) {
  Show();
  const int windows = ui::LiveHandles(ui::HandleKind::Window);
  const int bitmaps = ui::LiveHandles(ui::HandleKind::Bitmap);
  pop_->SetWidth(1 << 20);  // no bitmap that large can be made
  pop_->SetHeight(1 << 20);
  EXPECT_THROW(pop_->ShowRemind(0, "t", "x"), std::runtime_error);
  EXPECT_EQ(pop_->PopCount(), 1);
  EXPECT_EQ(TFmRemindPop::AliveWindows().size(), 1u);
  EXPECT_EQ(ui::LiveHandles(ui::HandleKind::Window), windows);
  EXPECT_EQ(ui::LiveHandles(ui::HandleKind::Bitmap), bitmaps);
  pop_->SetWidth(300);
  pop_->SetHeight(117);
  Show();
  EXPECT_EQ(pop_->PopPosY(), 117);  // right above the one open, not above a ghost
}

TEST_F(PopupTest, TheComponentFreesThePopupsItLeavesOpen) {
  const int windows = ui::LiveHandles(ui::HandleKind::Window);
  HWND first = Show()->Handle();
  HWND second = Show()->Handle();
  root_.reset();
  EXPECT_TRUE(TFmRemindPop::AliveWindows().empty());
  EXPECT_FALSE(::IsWindow(first));
  EXPECT_FALSE(::IsWindow(second));
  EXPECT_EQ(ui::LiveHandles(ui::HandleKind::Window), windows);
}

}  // namespace
}  // namespace popup_test
