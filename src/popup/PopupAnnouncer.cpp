#include "PopupAnnouncer.h"

#include <utility>

#include "ui/SystemCom.h"
#include "ui/Text.h"

namespace idlezarep {
namespace {

class BString {
 public:
  explicit BString(const std::wstring& text)
      : text_(ui::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
  ~BString() { ui::SysFreeString(text_); }
  BString(const BString&) = delete;
  BString& operator=(const BString&) = delete;
  BSTR get() const { return text_; }

 private:
  BSTR text_;
};

// The window's thread (the program's GUI thread) in a single-threaded
// apartment from the first popup on, until the process ends.
bool KeepThreadInApartment() {
  static const ui::ComApartment apartment;
  return apartment.ready();
}

}  // namespace

std::wstring PopupAnnouncer::SpokenText(const std::string& title, const std::string& text) {
  std::wstring spoken = ui::Widen(title);
  if (!spoken.empty() && !text.empty()) spoken += L'\n';
  return spoken + ui::Widen(text);
}

PopupAnnouncer::PopupAnnouncer(HWND window, const std::string& title, const std::string& text,
                               std::function<void()> close, std::function<bool()> closing)
    : inApartment_(KeepThreadInApartment()),
      window_(window),
      spoken_(SpokenText(title, text)),
      accessible_(AlertAccessible::Create(window, spoken_)),
      automation_(new AlertAutomationProvider(window, spoken_, std::move(close), std::move(closing))) {}

PopupAnnouncer::~PopupAnnouncer() {
  const UiaFunctions& uia = Uia();
  // The window is still there: readers that follow it hear that it closed.
  if (uia.raiseAutomationEvent) uia.raiseAutomationEvent(automation_.get(), kWindowClosedEvent);
  // UI Automation lets go of the window's provider, then of any it handed out.
  if (uia.returnRawElementProvider) uia.returnRawElementProvider(window_, 0, 0, nullptr);
  if (uia.disconnectProvider) uia.disconnectProvider(automation_.get());
  automation_->Disconnect();
  if (accessible_) {
    // Readers in other processes hold proxies; this drops their stubs' references.
    ui::CoDisconnectObject(accessible_.get(), 0);
    accessible_->Disconnect();
  }
}

void PopupAnnouncer::Announce() {
  if (announced_) return;
  announced_ = true;
  // Readers differ in what they listen to; each is meant to speak one of
  // these (docs/manual.md says which). The Active Accessibility alert is for
  // readers without UI Automation: Microsoft's list of events asks servers
  // not to send it, and NVDA drops it for a window with a UI Automation
  // provider of its own, as this one has.
  ::NotifyWinEvent(EVENT_SYSTEM_ALERT, window_, OBJID_CLIENT, CHILDID_SELF);
  if (const auto raise = Uia().raiseAutomationEvent) raise(automation_.get(), kSystemAlertEvent);
  if (const auto raise = Uia().raiseNotificationEvent) {
    const BString display(spoken_), activity(L"IdleZarep.Reminder");
    raise(automation_.get(), kNotificationKindOther, kNotificationProcessingImportantAll, display.get(),
          activity.get());
  }
}

LRESULT PopupAnnouncer::AnswerGetObject(WPARAM flags, LPARAM objectId) {
  // The object id is a 32-bit value, sign-extended or not in a 64-bit LPARAM.
  const auto id = static_cast<LONG>(static_cast<DWORD>(objectId));
  if (id == OBJID_CLIENT && accessible_ && inApartment_) {
    const LRESULT result = ui::LresultFromObject(kIidAccessible, flags, accessible_.get());
    return FAILED(static_cast<HRESULT>(result)) ? 0 : result;
  }
  // Everything else goes to UI Automation as it came: it answers its own
  // requests and serves Active Accessibility's others from the provider.
  if (const auto answer = Uia().returnRawElementProvider) return answer(window_, flags, objectId, automation_.get());
  return 0;
}

}  // namespace idlezarep
