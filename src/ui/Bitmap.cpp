#include "Bitmap.h"

#include <stdexcept>
#include <string>

#include "Text.h"

namespace ui {

Bitmap::~Bitmap() { FreeContext(); }

void Bitmap::FreeContext() {
  canvas_.reset();
  if (dc_ && dcOwnBitmap_) ::SelectObject(dc_.get(), dcOwnBitmap_);
  dc_.reset();
  dcOwnBitmap_ = nullptr;
}

void Bitmap::Take(HBITMAP bitmap) {
  FreeContext();
  bitmap_.reset(bitmap);
  BITMAP info{};
  if (bitmap) ::GetObjectW(bitmap, sizeof info, &info);
  width_ = info.bmWidth;
  height_ = info.bmHeight;
  bitsPerPixel_ = info.bmBitsPixel * info.bmPlanes;
}

void Bitmap::SetSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    Take(nullptr);
    return;
  }
  ScreenDC screen(::GetDC(nullptr));
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen.get(), width, height);
  if (!bitmap)
    throw std::runtime_error("Out of system resources: no bitmap of " + std::to_string(width) + " x " +
                             std::to_string(height));
  Take(bitmap);
}

void Bitmap::LoadFromResourceName(HINSTANCE module, const char* name) {
  auto* bitmap =
      static_cast<HBITMAP>(::LoadImageW(module, Widen(name).c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (!bitmap) throw std::runtime_error(std::string("Bitmap resource ") + name + " not found");
  Take(bitmap);
}

Canvas& Bitmap::Canvas() {
  if (!canvas_) {
    dc_.reset(::CreateCompatibleDC(nullptr));
    if (!dc_) throw std::runtime_error("Out of system resources: no memory DC");
    dcOwnBitmap_ = bitmap_ ? ::SelectObject(dc_.get(), bitmap_.get()) : nullptr;
    canvas_ = std::make_unique<ui::Canvas>(dc_.get());
  }
  return *canvas_;
}

}  // namespace ui
