#include "Canvas.h"

#include <stdexcept>

#include "Bitmap.h"

namespace ui {

namespace {
std::uint32_t SystemColor(int index) { return ::GetSysColor(index); }
}  // namespace

std::int32_t ColorToRGB(std::int32_t color) { return ColorToRGB(color, &SystemColor); }

void Pen::SetColor(std::int32_t color) {
  if (color == color_) return;
  color_ = color;
  handle_.reset();
}

HPEN Pen::Handle() const {
  if (!handle_) {
    handle_.reset(::CreatePen(PS_SOLID, 1, static_cast<COLORREF>(ColorToRGB(color_))));
    if (!handle_) throw std::runtime_error("the pen could not be created");
  }
  return static_cast<HPEN>(handle_.get());
}

Canvas::~Canvas() { DeselectPen(); }

void Canvas::SelectPen() {
  if (ownPen_) return;
  ownPen_ = ::SelectObject(dc_, pen_.Handle());
}

void Canvas::DeselectPen() {
  if (!ownPen_) return;
  ::SelectObject(dc_, ownPen_);
  ownPen_ = nullptr;
}

void Canvas::SetPenColor(std::int32_t color) {
  if (color == pen_.Color()) return;
  DeselectPen();  // a pen still selected cannot be deleted
  pen_.SetColor(color);
}

void Canvas::MoveTo(int x, int y) { ::MoveToEx(dc_, x, y, nullptr); }

void Canvas::LineTo(int x, int y) {
  SelectPen();
  ::LineTo(dc_, x, y);
}

void Canvas::FillRect(const RECT& area, std::int32_t color) {
  // The DC's own brush takes a colour without making a GDI object.
  const COLORREF old = ::SetDCBrushColor(dc_, static_cast<COLORREF>(ColorToRGB(color)));
  ::FillRect(dc_, &area, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
  ::SetDCBrushColor(dc_, old);
}

void Canvas::StretchDraw(const RECT& area, Bitmap& bitmap) {
  if (bitmap.Empty() || area.right <= area.left || area.bottom <= area.top) return;
  const int displayBits = ::GetDeviceCaps(dc_, BITSPIXEL) * ::GetDeviceCaps(dc_, PLANES);
  const bool halftone = displayBits <= 8 && displayBits < bitmap.BitsPerPixel();
  const int oldMode = ::SetStretchBltMode(dc_, halftone ? HALFTONE : COLORONCOLOR);
  if (halftone) ::SetBrushOrgEx(dc_, 0, 0, nullptr);
  ::StretchBlt(dc_, area.left, area.top, area.right - area.left, area.bottom - area.top, bitmap.Canvas().Handle(), 0, 0,
               bitmap.Width(), bitmap.Height(), SRCCOPY);
  ::SetStretchBltMode(dc_, oldMode);
}

}  // namespace ui
