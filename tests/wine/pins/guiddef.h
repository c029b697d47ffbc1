// Only for HeaderPins.cpp, found before the system's guiddef.h: MinGW-w64's
// headers declare each GUID with DEFINE_GUID as an extern object, whose
// value no static_assert can read. Here DEFINE_GUID keeps that declaration
// and also gives the value as a constant, header::NAME.
#include_next <guiddef.h>

#undef DEFINE_GUID
#define DEFINE_GUID(name, l, w1, w2, b1, b2, b3, b4, b5, b6, b7, b8)          \
  EXTERN_C const GUID name;                                                   \
  namespace header {                                                          \
  inline constexpr GUID name = {l, w1, w2, {b1, b2, b3, b4, b5, b6, b7, b8}}; \
  }
