#pragma once
// How other programs find the running copy: its hidden main form's window
// class and text, on the same desktop.
namespace idlezarep {
inline constexpr wchar_t kMainFormClass[] = L"TFmIdleZarep";
inline constexpr wchar_t kMainFormTitle[] = L"FmIdleZarep";
}  // namespace idlezarep
