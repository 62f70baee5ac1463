#include "hostsim/preflight/JsonWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <nlohmann/json.hpp>

#include "hostsim/preflight/PreflightReport.h"

namespace hostsim {
namespace preflight {

void appendJsonString(std::string& out, const std::string& text) {
  JsonWriter writer(out, -1);
  writer.value(text);
  writer.finish();
}

void JsonWriter::put(const char* bytes, size_t size) {
  if (out_.size() - size_ < size) out_.resize(std::max(out_.size() * 2, size_ + size + 256));
  std::memcpy(&out_[size_], bytes, size);
  size_ += size;
}

void JsonWriter::finish() { out_.resize(size_); }

void JsonWriter::putString(const std::string& text) {
  const size_t start = size_;
  put("\"", 1);
  for (size_t at = 0; at < text.size();) {
    const unsigned char byte = static_cast<unsigned char>(text[at]);
    if (byte >= 0x20 && byte != '"' && byte != '\\' && byte < 0x80) {
      // A run of plain characters at once.
      size_t end = at + 1;
      while (end < text.size()) {
        const unsigned char next = static_cast<unsigned char>(text[end]);
        if (next < 0x20 || next == '"' || next == '\\' || next >= 0x80) break;
        ++end;
      }
      put(text.data() + at, end - at);
      at = end;
      continue;
    }
    if (byte >= 0x80) {
      const size_t length = utf8Length(text, at);
      if (length == 0) {
        // Not UTF-8: nlohmann's own replacement, whose rules for where a bad sequence ends are its.
        size_ = start;
        const std::string replaced =
            nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        put(replaced.data(), replaced.size());
        return;
      }
      put(text.data() + at, length);
      at += length;
      continue;
    }
    char escaped[8] = {'\\', 0, 0, 0, 0, 0, 0, 0};
    size_t size = 2;
    switch (byte) {
      case '"': escaped[1] = '"'; break;
      case '\\': escaped[1] = '\\'; break;
      case '\b': escaped[1] = 'b'; break;
      case '\t': escaped[1] = 't'; break;
      case '\n': escaped[1] = 'n'; break;
      case '\f': escaped[1] = 'f'; break;
      case '\r': escaped[1] = 'r'; break;
      default: size = static_cast<size_t>(std::snprintf(escaped, sizeof escaped, "\\u%04x", byte));
    }
    put(escaped, size);
    ++at;
  }
  put("\"", 1);
}

JsonWriter::JsonWriter(std::string& out, int indent) : out_(out), size_(out.size()), indent_(indent) {
  filled_.reserve(8);
}

// A comma, a line break and the indentation of most levels, written at once.
constexpr char kBreak[] =
    ",\n                                                                                                  "
    "                              ";
constexpr size_t kBreakSpaces = sizeof kBreak - 3;

void JsonWriter::element() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (filled_.empty()) return;
  const bool first = !filled_.back();
  filled_.back() = 1;
  if (indent_ < 0) {
    if (!first) put(",", 1);
    return;
  }
  const size_t spaces = filled_.size() * static_cast<size_t>(indent_);
  if (spaces <= kBreakSpaces) {
    put(kBreak + (first ? 1 : 0), spaces + (first ? 1 : 2));
    return;
  }
  put(first ? "\n" : ",\n", first ? 1 : 2);
  for (size_t i = 0; i < spaces; ++i) put(" ", 1);
}

void JsonWriter::begin(char bracket) {
  element();
  put(&bracket, 1);
  filled_.push_back(0);
}

void JsonWriter::end(char bracket) {
  const bool filled = filled_.back() != 0;
  filled_.pop_back();
  if (filled && indent_ >= 0) {
    const size_t spaces = filled_.size() * static_cast<size_t>(indent_);
    if (spaces <= kBreakSpaces) {
      put(kBreak + 1, spaces + 1);
    } else {
      put("\n", 1);
      for (size_t i = 0; i < spaces; ++i) put(" ", 1);
    }
  }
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
  put("\": ", indent_ < 0 ? 2 : 3);
  afterKey_ = true;
}

void JsonWriter::value(const std::string& text) {
  element();
  putString(text);
}

void JsonWriter::value(const char* text) { value(std::string(text)); }

void JsonWriter::value(double number) {
  element();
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
  const double thousandths = std::round(number * 1000.0);
  // Below 10^15 thousandths a double's shortest form is these digits: a shorter decimal is a
  // whole thousandth away, more than the double's spacing there.
  if (!(std::fabs(thousandths) < 1e15)) {
    value(thousandths / 1000.0);
    return;
  }
  element();
  char digits[32];
  char* at = digits + sizeof digits;
  unsigned long long units = static_cast<unsigned long long>(std::fabs(thousandths));
  int decimals = 3;
  // Trailing zeros dropped but one: a whole number ends in ".0".
  for (; decimals > 1 && units % 10 == 0; --decimals) units /= 10;
  for (int place = 0; units > 0 || place <= decimals; ++place) {
    if (place == decimals) *--at = '.';
    *--at = static_cast<char>('0' + units % 10);
    units /= 10;
  }
  if (std::signbit(thousandths)) *--at = '-';
  put(at, static_cast<size_t>(digits + sizeof digits - at));
}

void JsonWriter::value(long long number) {
  element();
  char digits[24];
  const auto done = std::to_chars(digits, digits + sizeof digits, number);
  put(digits, static_cast<size_t>(done.ptr - digits));
}

void JsonWriter::value(unsigned long long number) {
  element();
  char digits[24];
  const auto done = std::to_chars(digits, digits + sizeof digits, number);
  put(digits, static_cast<size_t>(done.ptr - digits));
}

void JsonWriter::null() {
  element();
  put("null", 4);
}

}  // namespace preflight
}  // namespace hostsim
