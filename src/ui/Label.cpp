#include "Label.h"

#include "Canvas.h"
#include "Form.h"
#include "RightToLeftText.h"
#include "Text.h"

namespace ui {

Label::Label(Component* owner) : Component(owner), parent_(dynamic_cast<Form*>(owner)) {
  if (parent_) parent_->AddLabel(this);
  font_.SetOnChange([this] { Changed(); });
}

Label::~Label() {
  if (parent_) parent_->RemoveLabel(this);
}

bool Label::Contains(POINT point) const {
  return point.x >= left_ && point.x < left_ + width_ && point.y >= top_ && point.y < top_ + height_;
}

void Label::SetBounds(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  Invalidate();
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Invalidate();
}

void Label::SetCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  Changed();
}

void Label::SetAutoSize(bool on) {
  if (on == autoSize_) return;
  autoSize_ = on;
  AdjustBounds();
}

void Label::SetWordWrap(bool on) {
  if (on == wordWrap_) return;
  wordWrap_ = on;
  Changed();
}

void Label::SetTransparent(bool on) {
  transparent_ = on;
  Invalidate();
}

void Label::SetLayout(TextLayout layout) {
  layout_ = layout;
  Invalidate();
}

void Label::SetShowAccelChar(bool on) {
  if (on == showAccelChar_) return;
  showAccelChar_ = on;
  Changed();
}

void Label::Changed() {
  AdjustBounds();
  Invalidate();
}

void Label::SetRightToLeft(bool on) {
  if (on == rightToLeft_) return;
  rightToLeft_ = on;
  Changed();
}

int Label::MeasureHeight(const std::string& text, int width) const {
  ScreenDC screen(::GetDC(nullptr));
  RECT area{0, 0, width, 0};
  DrawTextIn(screen.get(), text, area, DT_CALCRECT | DT_EXPANDTABS | (wordWrap_ ? DT_WORDBREAK : 0));
  return area.bottom - area.top;
}

void Label::DrawTextIn(HDC dc, const std::string& caption, RECT& area, UINT flags) const {
  std::wstring text = Widen(caption);
  // Measured, an empty text (or a lone accelerator mark) is one space.
  if ((flags & DT_CALCRECT) && (text.empty() || (showAccelChar_ && text == L"&"))) text += L' ';
  if (!showAccelChar_) flags |= DT_NOPREFIX;
  SelectScope font(dc, font_.Handle());
  if (rightToLeft_) {
    DrawRightToLeftText(dc, text, area, flags);
    return;
  }
  ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, flags);
}

void Label::AdjustBounds() {
  if (!autoSize_ || IsLoading() || (Owner() && Owner()->IsLoading())) return;
  ScreenDC screen(::GetDC(nullptr));
  RECT area{0, 0, width_, height_};
  DrawTextIn(screen.get(), area, DT_CALCRECT | DT_EXPANDTABS | (wordWrap_ ? DT_WORDBREAK : 0));
  SetBounds(left_, top_, area.right, area.bottom);
}

void Label::Invalidate() const {
  if (!parent_ || !parent_->HandleAllocated()) return;
  const RECT area = BoundsRect();
  ::InvalidateRect(parent_->Handle(), &area, FALSE);
}

void Label::Paint(Canvas& canvas) {
  const HDC dc = canvas.Handle();
  const int saved = ::SaveDC(dc);
  ::IntersectClipRect(dc, left_, top_, left_ + width_, top_ + height_);
  RECT area = BoundsRect();
  if (!transparent_ && parent_) canvas.FillRect(area, parent_->Color());
  const UINT flags = DT_EXPANDTABS | (wordWrap_ ? DT_WORDBREAK : 0);
  if (layout_ != TextLayout::Top) {
    RECT measured = area;
    DrawTextIn(dc, measured, flags | DT_CALCRECT);
    const int spare = height_ - (measured.bottom - measured.top);
    ::OffsetRect(&area, 0, layout_ == TextLayout::Bottom ? spare : spare / 2);
  }
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(font_.Color())));
  DrawTextIn(dc, area, flags);
  ::RestoreDC(dc, saved);
}

void Label::Click() {
  if (OnClick) OnClick(*this);
}

void Label::MouseEnter() {
  if (OnMouseEnter) OnMouseEnter(*this);
}

void Label::MouseLeave() {
  if (OnMouseLeave) OnMouseLeave(*this);
}

namespace {
TextLayout LayoutValue(const PropValue& value) {
  const std::string& name = IdentValue(value);
  if (name == "tlTop") return TextLayout::Top;
  if (name == "tlCenter") return TextLayout::Center;
  if (name == "tlBottom") return TextLayout::Bottom;
  throw FormDefinitionError("unknown text layout " + name);
}
}  // namespace

bool Label::SetProperty(std::string_view name, const PropValue& value, const MethodTable& methods) {
  if (name == "Left") {
    SetLeft(IntValue(value));
  } else if (name == "Top") {
    SetTop(IntValue(value));
  } else if (name == "Width") {
    SetWidth(IntValue(value));
  } else if (name == "Height") {
    SetHeight(IntValue(value));
  } else if (name == "Caption") {
    SetCaption(StringValue(value));
  } else if (name == "AutoSize") {
    SetAutoSize(BoolValue(value));
  } else if (name == "WordWrap") {
    SetWordWrap(BoolValue(value));
  } else if (name == "Transparent") {
    SetTransparent(BoolValue(value));
  } else if (name == "Layout") {
    SetLayout(LayoutValue(value));
  } else if (name == "ShowAccelChar") {
    SetShowAccelChar(BoolValue(value));
  } else if (name.starts_with("Font.")) {
    return font_.SetAttribute(name.substr(5), value);
  } else if (name == "OnClick") {
    OnClick = methods.Get<NotifyEvent>(IdentValue(value));
  } else if (name == "OnMouseEnter") {
    OnMouseEnter = methods.Get<NotifyEvent>(IdentValue(value));
  } else if (name == "OnMouseLeave") {
    OnMouseLeave = methods.Get<NotifyEvent>(IdentValue(value));
  } else {
    return Component::SetProperty(name, value, methods);
  }
  return true;
}

}  // namespace ui
