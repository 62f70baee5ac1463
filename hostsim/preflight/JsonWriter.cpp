#include "hostsim/preflight/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <nlohmann/json.hpp>

#include "hostsim/preflight/PreflightReport.h"

namespace hostsim {
namespace preflight {

void appendJsonString(std::string& out, const std::string& text) {
  const size_t start = out.size();
  out += '"';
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
      out.append(text, at, end - at);
      at = end;
      continue;
    }
    if (byte >= 0x80) {
      const size_t length = utf8Length(text, at);
      if (length == 0) {
        // Not UTF-8: nlohmann's own replacement, whose rules for where a bad sequence ends are its.
        out.resize(start);
        out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
      }
      out.append(text, at, length);
      at += length;
      continue;
    }
    switch (byte) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\f': out += "\\f"; break;
      case '\r': out += "\\r"; break;
      default: {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
        out += escaped;
      }
    }
    ++at;
  }
  out += '"';
}

JsonWriter::JsonWriter(std::string& out, int indent) : out_(out), indent_(indent) { filled_.reserve(8); }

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
    if (!first) out_ += ',';
    return;
  }
  const size_t spaces = filled_.size() * static_cast<size_t>(indent_);
  if (spaces <= kBreakSpaces) {
    out_.append(kBreak + (first ? 1 : 0), spaces + (first ? 1 : 2));
    return;
  }
  out_ += first ? "\n" : ",\n";
  out_.append(spaces, ' ');
}

void JsonWriter::begin(char bracket) {
  element();
  out_ += bracket;
  filled_.push_back(0);
}

void JsonWriter::end(char bracket) {
  const bool filled = filled_.back() != 0;
  filled_.pop_back();
  if (filled && indent_ >= 0) {
    const size_t spaces = filled_.size() * static_cast<size_t>(indent_);
    if (spaces <= kBreakSpaces) {
      out_.append(kBreak + 1, spaces + 1);
    } else {
      out_ += '\n';
      out_.append(spaces, ' ');
    }
  }
  out_ += bracket;
}

void JsonWriter::beginObject() { begin('{'); }
void JsonWriter::endObject() { end('}'); }
void JsonWriter::beginArray() { begin('['); }
void JsonWriter::endArray() { end(']'); }

void JsonWriter::key(const char* name) {
  const size_t length = std::strlen(name);
  constexpr size_t kLongestName = 64;
  const size_t spaces = indent_ < 0 ? 0 : filled_.size() * static_cast<size_t>(indent_);
  if (indent_ < 0 || afterKey_ || filled_.empty() || spaces > kBreakSpaces || length > kLongestName) {
    element();
    out_ += '"';
    out_ += name;
    out_ += indent_ < 0 ? "\":" : "\": ";
    afterKey_ = true;
    return;
  }
  // The line break before it, its name and the colon, written at once.
  const bool first = !filled_.back();
  filled_.back() = 1;
  char text[sizeof kBreak + kLongestName + 4];
  size_t size = spaces + (first ? 1 : 2);
  std::memcpy(text, kBreak + (first ? 1 : 0), size);
  text[size++] = '"';
  std::memcpy(text + size, name, length);
  size += length;
  std::memcpy(text + size, "\": ", 3);
  out_.append(text, size + 3);
  afterKey_ = true;
}

void JsonWriter::value(const std::string& text) {
  element();
  appendJsonString(out_, text);
}

void JsonWriter::value(const char* text) { value(std::string(text)); }

void JsonWriter::value(double number) {
  element();
  if (!std::isfinite(number)) {
    out_ += "null";
    return;
  }
  // nlohmann's own shortest form ("1.0", "0.353", "1e+20").
  char digits[64];
  const char* end = nlohmann::detail::to_chars(digits, digits + sizeof digits, number);
  out_.append(digits, static_cast<size_t>(end - digits));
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
  out_.append(at, static_cast<size_t>(digits + sizeof digits - at));
}

void JsonWriter::value(long long number) {
  element();
  char digits[24];
  const auto done = std::to_chars(digits, digits + sizeof digits, number);
  out_.append(digits, static_cast<size_t>(done.ptr - digits));
}

void JsonWriter::value(unsigned long long number) {
  element();
  char digits[24];
  const auto done = std::to_chars(digits, digits + sizeof digits, number);
  out_.append(digits, static_cast<size_t>(done.ptr - digits));
}

void JsonWriter::null() {
  element();
  out_ += "null";
}

}  // namespace preflight
}  // namespace hostsim
