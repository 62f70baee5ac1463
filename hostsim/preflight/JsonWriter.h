// JSON text written as it goes, without a tree: laid out, numbers and texts written exactly as
// nlohmann's `dump(indent)` writes them (its members in sorted order are the caller's to keep),
// so that a report reads the same whichever wrote it. Bytes of a text that are not UTF-8 are
// replaced (U+FFFD), as `dump` does with `error_handler_t::replace`.
//
// The writer gathers what it writes in a small buffer of its own and appends it to `out` a buffer at
// a time: `out` holds all of it once `finish` is called or the writer is gone. Room reserved in
// `out` ahead saves copying it as it grows.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace hostsim {
namespace preflight {

class JsonWriter {
 public:
  // Appends to `out`, each level indented by `indent` spaces (below 0: all on one line).
  explicit JsonWriter(std::string& out, int indent = 2);
  ~JsonWriter() { finish(); }
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  void beginObject();
  void endObject();
  void beginArray();
  void endArray();
  // The next member's name, then its value.
  void key(const char* name);

  void value(const std::string& text);
  void value(const char* text);
  void value(double number);  // not finite: null
  // round(number * 1000) / 1000, as `value` writes it.
  void valueInThousandths(double number);
  void value(long long number);
  void value(unsigned long long number);
  void value(int number) { value(static_cast<long long>(number)); }
  void value(unsigned long number) { value(static_cast<unsigned long long>(number)); }
  void value(bool flag);
  void null();

  // Appends what was written to `out`.
  void finish();

 private:
  static constexpr size_t kBuffer = 1024;

  // Room for `size` more bytes, at most kBuffer: where to write them.
  char* room(size_t size);
  void put(const char* bytes, size_t size);
  // A line break, after a comma where `comma` says, and the indentation of the open levels.
  void lineBreak(bool comma);
  // What comes before an element: a comma, the line break and the indentation, as they are due.
  void element();
  void begin(char bracket);
  void end(char bracket);

  std::string& out_;
  char buffer_[kBuffer];
  size_t size_ = 0;  // the bytes in `buffer_`
  int indent_;
  std::vector<char> filled_;  // each open object or array: whether it has an element yet
  bool afterKey_ = false;
};

// `text` as a JSON string, quotes included, appended to `out`.
void appendJsonString(std::string& out, const std::string& text);

}  // namespace preflight
}  // namespace hostsim
