// Immutable text that copies share instead of duplicating, as art painted alike shares one
// description of its paint, with the colours of that paint as the document gave them where the
// text does not say (a PDF's colour spaces). Reads as a `const std::string&`; assigning new text
// replaces what this copy refers to and leaves the other copies as they were.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "hostsim/suites/PaintSpace.h"

namespace hostsim {

class SharedText {
 public:
  // "{}", the description of art that no file described.
  SharedText() : record_(emptyObject()) {}
  SharedText(std::string text) : record_(std::make_shared<const Record>(Record{std::move(text), SourcePaints{}})) {}
  SharedText(const char* text) : SharedText(std::string(text)) {}
  SharedText(std::string text, SourcePaints paints)
      : record_(std::make_shared<const Record>(Record{std::move(text), std::move(paints)})) {}

  const std::string& str() const { return record_->text; }
  operator const std::string&() const { return record_->text; }
  size_t find(const std::string& part, size_t from = 0) const { return record_->text.find(part, from); }
  // The fill's and stroke's colours as the document gave them; without spaces for text made
  // without them.
  const SourcePaints& paints() const { return record_->paints; }

  // Equal texts are equal whatever colours they were given with.
  friend bool operator==(const SharedText& a, const SharedText& b) {
    return a.record_ == b.record_ || a.str() == b.str();
  }
  friend bool operator==(const SharedText& a, const std::string& b) { return a.str() == b; }
  friend bool operator==(const std::string& a, const SharedText& b) { return a == b.str(); }
  friend bool operator==(const SharedText& a, const char* b) { return a.str() == b; }
  friend bool operator!=(const SharedText& a, const SharedText& b) { return !(a == b); }
  friend bool operator!=(const SharedText& a, const std::string& b) { return !(a == b); }
  friend bool operator!=(const std::string& a, const SharedText& b) { return !(a == b); }
  friend bool operator!=(const SharedText& a, const char* b) { return !(a == b); }
  friend std::ostream& operator<<(std::ostream& out, const SharedText& text) { return out << text.str(); }

 private:
  struct Record {
    std::string text;
    SourcePaints paints;
  };

  static const std::shared_ptr<const Record>& emptyObject() {
    static const std::shared_ptr<const Record> record = std::make_shared<const Record>(Record{"{}", SourcePaints{}});
    return record;
  }

  std::shared_ptr<const Record> record_;
};

}  // namespace hostsim
