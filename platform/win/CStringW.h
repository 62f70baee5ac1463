// MFC's wide string class: UTF-16 text with a length, NUL-terminated storage and the buffer
// protocol (GetBuffer / ReleaseBuffer) that Win32 calls fill.
#pragma once

#include <string>

#include "platform/win/WinTypes.h"

class CStringW {
 public:
  CStringW() = default;
  CStringW(LPCWSTR text) : text_(text ? text : u"") {}
  CStringW(LPCWSTR text, int length) : text_(text && length > 0 ? std::u16string(text, length) : std::u16string()) {}
  explicit CStringW(std::u16string text) : text_(std::move(text)) {}

  int GetLength() const { return static_cast<int>(text_.size()); }
  bool IsEmpty() const { return text_.empty(); }
  void Empty() { text_.clear(); }
  LPCWSTR GetString() const { return text_.c_str(); }
  operator LPCWSTR() const { return text_.c_str(); }
  WCHAR GetAt(int index) const { return text_.at(static_cast<size_t>(index)); }
  WCHAR operator[](int index) const { return GetAt(index); }

  // Storage for at least minLength units plus the terminator; the text so far is kept.
  LPWSTR GetBuffer(int minLength = 0) {
    if (minLength > GetLength()) text_.resize(static_cast<size_t>(minLength));
    return text_.data();
  }
  LPWSTR GetBufferSetLength(int length) {
    text_.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return text_.data();
  }
  // Ends buffer access; -1 takes the text up to its first NUL.
  void ReleaseBuffer(int newLength = -1) {
    if (newLength < 0) newLength = static_cast<int>(std::char_traits<WCHAR>::length(text_.c_str()));
    text_.resize(static_cast<size_t>(newLength));
  }

  CStringW& operator=(LPCWSTR text) {
    text_ = text ? text : u"";
    return *this;
  }
  CStringW& operator+=(const CStringW& other) {
    text_ += other.text_;
    return *this;
  }
  CStringW& operator+=(WCHAR unit) {
    text_ += unit;
    return *this;
  }
  friend CStringW operator+(CStringW left, const CStringW& right) { return left += right; }
  friend bool operator==(const CStringW& a, const CStringW& b) { return a.text_ == b.text_; }
  friend bool operator!=(const CStringW& a, const CStringW& b) { return a.text_ != b.text_; }
  friend bool operator==(const CStringW& a, LPCWSTR b) { return a.text_ == (b ? b : u""); }
  friend bool operator==(LPCWSTR a, const CStringW& b) { return b == a; }
  friend bool operator!=(const CStringW& a, LPCWSTR b) { return !(a == b); }
  friend bool operator!=(LPCWSTR a, const CStringW& b) { return !(b == a); }

  // The held units, for code that works in standard strings.
  const std::u16string& str() const { return text_; }

 private:
  std::u16string text_;
};
