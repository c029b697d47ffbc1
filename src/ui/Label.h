#pragma once
// Labels: text drawn by the form that owns them, with no window of their
// own. Measured and drawn with DrawTextW, so word wrapping, tab expansion
// and the "&" accelerator follow the platform. A later label in the form
// definition lies over an earlier one: it is drawn after it and gets the
// clicks where they overlap.
#include <windows.h>

#include <cstdint>
#include <string>

#include "Component.h"
#include "Font.h"

namespace ui {

class Canvas;
class Form;

enum class TextLayout { Top, Center, Bottom };

class Label : public Component {
 public:
  explicit Label(Component* owner);
  ~Label() override;

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int value) { SetBounds(value, top_, width_, height_); }
  void SetTop(int value) { SetBounds(left_, value, width_, height_); }
  void SetWidth(int value) { SetBounds(left_, top_, value, height_); }
  void SetHeight(int value) { SetBounds(left_, top_, width_, value); }
  void SetBounds(int left, int top, int width, int height);
  RECT BoundsRect() const { return {left_, top_, left_ + width_, top_ + height_}; }
  bool Contains(POINT point) const;

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  // With auto-size on, the label takes the size of its text, wrapped (with
  // word wrap on) at its current width, and keeps its left and top.
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool on);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool on);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool on);
  TextLayout Layout() const { return layout_; }
  void SetLayout(TextLayout layout);
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool on);
  // Right-to-left reading (Arabic): each line is laid out from the right
  // and ends at the label's right edge (RightToLeftText.h); "&" and tabs
  // are then shown as typed.
  bool RightToLeft() const { return rightToLeft_; }
  void SetRightToLeft(bool on);

  // The height `text` would take in this label's font, wrapped as the
  // label wraps at `width`.
  int MeasureHeight(const std::string& text, int width) const;

  // Changing the font (also by Assign) measures the label again.
  ui::Font& Font() { return font_; }
  const ui::Font& Font() const { return font_; }

  NotifyEvent OnClick;
  NotifyEvent OnMouseEnter;
  NotifyEvent OnMouseLeave;

  bool SetProperty(std::string_view name, const PropValue& value, const MethodTable& methods) override;
  void Loaded() override { AdjustBounds(); }

 private:
  friend class Form;
  // Called by the form that shows the label.
  void Paint(Canvas& canvas);
  void Click();
  void MouseEnter();
  void MouseLeave();

  void AdjustBounds();
  void Changed();  // the text's look changed: measure again if auto-sized, repaint
  void Invalidate() const;
  void DrawTextIn(HDC dc, RECT& area, UINT flags) const { DrawTextIn(dc, caption_, area, flags); }
  void DrawTextIn(HDC dc, const std::string& caption, RECT& area, UINT flags) const;

  Form* parent_ = nullptr;
  std::string caption_;
  ui::Font font_;
  int left_ = 0, top_ = 0, width_ = 65, height_ = 17;
  bool autoSize_ = true;
  bool wordWrap_ = false;
  bool transparent_ = false;
  TextLayout layout_ = TextLayout::Top;
  bool showAccelChar_ = true;
  bool rightToLeft_ = false;
};

}  // namespace ui
