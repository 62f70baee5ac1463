// Immutable text that copies share instead of duplicating, as art painted alike shares one
// description of its paint. Reads as a `const std::string&`; assigning new text replaces what
// this copy refers to and leaves the other copies as they were.
#pragma once

#include <memory>
#include <ostream>
#include <string>

namespace hostsim {

class SharedText {
 public:
  // "{}", the description of art that no file described.
  SharedText() : text_(emptyObject()) {}
  SharedText(std::string text) : text_(std::make_shared<const std::string>(std::move(text))) {}
  SharedText(const char* text) : SharedText(std::string(text)) {}

  const std::string& str() const { return *text_; }
  operator const std::string&() const { return *text_; }
  size_t find(const std::string& part, size_t from = 0) const { return text_->find(part, from); }

  friend bool operator==(const SharedText& a, const SharedText& b) {
    return a.text_ == b.text_ || *a.text_ == *b.text_;
  }
  friend bool operator==(const SharedText& a, const std::string& b) { return *a.text_ == b; }
  friend bool operator==(const std::string& a, const SharedText& b) { return a == *b.text_; }
  friend bool operator==(const SharedText& a, const char* b) { return *a.text_ == b; }
  friend bool operator!=(const SharedText& a, const SharedText& b) { return !(a == b); }
  friend bool operator!=(const SharedText& a, const std::string& b) { return !(a == b); }
  friend bool operator!=(const std::string& a, const SharedText& b) { return !(a == b); }
  friend bool operator!=(const SharedText& a, const char* b) { return !(a == b); }
  friend std::ostream& operator<<(std::ostream& out, const SharedText& text) { return out << *text.text_; }

 private:
  static const std::shared_ptr<const std::string>& emptyObject() {
    static const std::shared_ptr<const std::string> text = std::make_shared<const std::string>("{}");
    return text;
  }

  std::shared_ptr<const std::string> text_;
};

}  // namespace hostsim
