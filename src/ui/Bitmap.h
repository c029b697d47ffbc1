#pragma once
// An off-screen image with a canvas to draw on. Its memory DC is made on
// first use of the canvas and kept, so painting only has to copy from it.
#include <windows.h>

#include <memory>

#include "Canvas.h"
#include "Handles.h"

namespace ui {

class Bitmap {
 public:
  Bitmap() = default;
  ~Bitmap();
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return !bitmap_; }
  int BitsPerPixel() const { return bitsPerPixel_; }

  // A new image of that size in the display's format, its pixels not yet
  // drawn. A width or height of 0 or less leaves the bitmap empty.
  void SetSize(int width, int height);

  // Loads a bitmap resource of `module`; throws when there is none.
  void LoadFromResourceName(HINSTANCE module, const char* name);

  ui::Canvas& Canvas();

  HBITMAP Handle() const { return static_cast<HBITMAP>(bitmap_.get()); }

 private:
  void Take(HBITMAP bitmap);
  void FreeContext();

  BitmapHandle bitmap_;
  MemoryDC dc_;
  HGDIOBJ dcOwnBitmap_ = nullptr;
  std::unique_ptr<ui::Canvas> canvas_;
  int width_ = 0, height_ = 0, bitsPerPixel_ = 0;
};

}  // namespace ui
