#pragma once
// Drawing on a device context that the canvas does not own: a window's
// paint DC or a bitmap's memory DC.
#include <windows.h>

#include <cstdint>

#include "Color.h"
#include "Component.h"
#include "Handles.h"

namespace ui {

class Bitmap;

// A colour as Windows draws it: system colour codes become their current value.
std::int32_t ColorToRGB(std::int32_t color);

// A solid pen one pixel wide, made on first use after a colour change.
class Pen {
 public:
  std::int32_t Color() const { return color_; }
  void SetColor(std::int32_t color);
  HPEN Handle() const;

 private:
  std::int32_t color_ = clBlack;
  mutable PenHandle handle_;
};

class Canvas {
 public:
  explicit Canvas(HDC dc) : dc_(dc) {}
  ~Canvas();  // gives the DC its own pen back
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC Handle() const { return dc_; }

  std::int32_t PenColor() const { return pen_.Color(); }
  void SetPenColor(std::int32_t color);
  void MoveTo(int x, int y);
  // The line covers its start point and stops before its end point.
  void LineTo(int x, int y);

  void FillRect(const RECT& area, std::int32_t color);

  // Copies the whole bitmap into `area` (right and bottom exclusive),
  // opaque, repeating or dropping rows and columns (nearest neighbour; on
  // displays of 8 bits or fewer, halftone for deeper bitmaps). An empty
  // bitmap or an empty or inverted area draws nothing.
  void StretchDraw(const RECT& area, Bitmap& bitmap);

 private:
  void SelectPen();
  void DeselectPen();

  HDC dc_;
  Pen pen_;
  HGDIOBJ ownPen_ = nullptr;  // the DC's pen while ours is selected
};

}  // namespace ui
