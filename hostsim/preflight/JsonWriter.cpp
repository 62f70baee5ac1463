/*
 * Writes JSON text into a caller's string through a fixed buffer: `put` copies bytes into
 * `buffer_`, and `finish` moves them into `out_`. `filled_` is a stack with one entry per open
 * object or array, set once it holds an element, and `element()` uses it to write the comma or
 * line break before each item. `afterKey_` lets the value that follows a key skip that separator.
 * An indent below 0 gives compact output on one line.
 */
#include "hostsim/preflight/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <nlohmann/json.hpp>

#include "hostsim/preflight/PreflightReport.h"

namespace hostsim {
namespace preflight {

namespace {

// A byte a JSON string holds as it is.
bool plain(unsigned char byte) { return byte >= 0x20 && byte != '"' && byte != '\\' && byte < 0x80; }

}  // namespace

void appendJsonString(std::string& out, const std::string& text) {
  JsonWriter writer(out, -1);
  writer.value(text);
}

JsonWriter::JsonWriter(std::string& out, int indent) : out_(out), indent_(indent) { filled_.reserve(8); }

// Makes room for `size` bytes, with `size` at most `kBuffer`, by emptying a buffer that cannot
// hold them; the check is a subtraction because `size_` never exceeds `kBuffer`.
inline char* JsonWriter::room(size_t size) {
  if (kBuffer - size_ < size) finish();
  return buffer_ + size_;
}

inline void JsonWriter::put(const char* bytes, size_t size) {
  // A piece larger than the whole buffer goes straight into `out_`, after what is buffered, to
  // keep the order.
  if (size > kBuffer) {
    finish();
    out_.append(bytes, size);
    return;
  }
  std::memcpy(room(size), bytes, size);
  size_ += size;
}

void JsonWriter::finish() {
  out_.append(buffer_, size_);
  size_ = 0;
}

inline void JsonWriter::lineBreak(bool comma) {
  // For example, at depth 3 with indent 2 this gives 6 spaces, and 8 bytes with ",\n".
  const size_t spaces = filled_.size() * static_cast<size_t>(indent_);
  if (spaces + 2 > kBuffer) {
    put(comma ? ",\n" : "\n", comma ? 2 : 1);
    finish();
    out_.append(spaces, ' ');
    return;
  }
  char* at = room(spaces + 2);
  if (comma) *at++ = ',';
  *at = '\n';
  // `at` has moved past any comma, so the spaces follow the newline.
  std::memset(at + 1, ' ', spaces);
  size_ += spaces + (comma ? 2 : 1);
}

inline void JsonWriter::element() {
  // The key already wrote the separator and colon.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  // A top-level value gets no separator.
  if (filled_.empty()) return;
  const bool first = !filled_.back();
  filled_.back() = 1;
  // Indented output puts every element on its own line; compact output only separates them with
  // commas.
  if (indent_ >= 0)
    lineBreak(!first);
  else if (!first)
    put(",", 1);
}

void JsonWriter::begin(char bracket) {
  // The bracket is separated as an element of the enclosing container before its own level is
  // pushed.
  element();
  put(&bracket, 1);
  filled_.push_back(0);
}

void JsonWriter::end(char bracket) {
  const bool filled = filled_.back() != 0;
  filled_.pop_back();
  // An empty container closes right after its opening bracket, as "{}". A filled one closes on a
  // new line, indented for the parent level because the level is popped first.
  if (filled && indent_ >= 0) lineBreak(false);
  put(&bracket, 1);
}

void JsonWriter::beginObject() { begin('{'); }
void JsonWriter::endObject() { end('}'); }
void JsonWriter::beginArray() { begin('['); }
void JsonWriter::endArray() { end(']'); }

void JsonWriter::key(const char* name) {
  element();
  put("\"", 1);
  put(name, std::strlen(name));
  // Compact output writes the quote and colon; indented output adds a space.
  put("\": ", indent_ < 0 ? 2 : 3);
  afterKey_ = true;
}

void JsonWriter::value(const std::string& text) {
  element();
  const size_t size = text.size();
  // Counts what sits in `out_` and in the buffer, so a resize can drop this string, opening quote
  // included, while keeping the separator before it.
  const size_t start = out_.size() + size_;  // where the text begins in `out_`
  put("\"", 1);
  for (size_t at = 0; at < size;) {
    const unsigned char byte = static_cast<unsigned char>(text[at]);
    if (plain(byte)) {
      // A run of plain characters at once.
      size_t end = at + 1;
      while (end < size && plain(static_cast<unsigned char>(text[end]))) ++end;
      put(text.data() + at, end - at);
      at = end;
      continue;
    }
    if (byte >= 0x80) {
      // A well-formed multi-byte sequence is copied unescaped.
      const size_t length = utf8Length(text, at);
      if (length == 0) {
        // Not UTF-8: nlohmann's own replacement, whose rules for where a bad sequence ends are its.
        finish();
        // Everything written for this string is dropped, and nlohmann's dump writes it again
        // whole, quotes included.
        out_.resize(start);
        const std::string replaced =
            nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        put(replaced.data(), replaced.size());
        return;
      }
      put(text.data() + at, length);
      at += length;
      continue;
    }
    char escaped[8] = {'\\'};
    size_t length = 2;
    switch (byte) {
      case '"': escaped[1] = '"'; break;
      case '\\': escaped[1] = '\\'; break;
      case '\b': escaped[1] = 'b'; break;
      case '\t': escaped[1] = 't'; break;
      case '\n': escaped[1] = 'n'; break;
      case '\f': escaped[1] = 'f'; break;
      case '\r': escaped[1] = 'r'; break;
      default: length = static_cast<size_t>(std::snprintf(escaped, sizeof escaped, "\\u%04x", byte));
    }
    put(escaped, length);
    ++at;
  }
  put("\"", 1);
}

void JsonWriter::value(const char* text) { value(std::string(text)); }

void JsonWriter::value(double number) {
  element();
  // JSON has no form for NaN or infinity.
  if (!std::isfinite(number)) {
    put("null", 4);
    return;
  }
  // nlohmann's own shortest form ("1.0", "0.353", "1e+20").
  char digits[64];
  const char* end = nlohmann::detail::to_chars(digits, digits + sizeof digits, number);
  put(digits, static_cast<size_t>(end - digits));
}

void JsonWriter::valueInThousandths(double number) {
  // For example, 1.23456 becomes 1235 thousandths.
  const double thousandths = std::round(number * 1000.0);
  // Below 10^15 thousandths a double's shortest form is these digits: a shorter decimal is a
  // whole thousandth away, more than the double's spacing there.
  if (!(std::fabs(thousandths) < 1e15)) {
    value(thousandths / 1000.0);
    return;
  }
  element();
  char digits[32];
  // Trailing zeros dropped but one: a whole number ends in ".0".
  char* at = fixedDigits(digits + sizeof digits, static_cast<unsigned long long>(std::fabs(thousandths)), 3, 1);
  // A value rounding to minus zero, such as -0.0004, keeps its sign and is written "-0.0".
  if (std::signbit(thousandths)) *--at = '-';
  put(at, static_cast<size_t>(digits + sizeof digits - at));
}

void JsonWriter::value(long long number) {
  element();
  char digits[24];
  // 24 bytes hold any 64-bit integer's 20 digits and a sign.
  const auto done = std::to_chars(digits, digits + sizeof digits, number);
  put(digits, static_cast<size_t>(done.ptr - digits));
}

void JsonWriter::value(unsigned long long number) {
  element();
  char digits[24];
  const auto done = std::to_chars(digits, digits + sizeof digits, number);
  put(digits, static_cast<size_t>(done.ptr - digits));
}

void JsonWriter::value(bool flag) {
  element();
  if (flag)
    put("true", 4);
  else
    put("false", 5);
}

void JsonWriter::null() {
  element();
  put("null", 4);
}

}  // namespace preflight
}  // namespace hostsim
