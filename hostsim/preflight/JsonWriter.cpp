#include "hostsim/preflight/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>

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

void JsonWriter::element() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (filled_.empty()) return;
  if (filled_.back()) out_ += ',';
  filled_.back() = true;
  if (indent_ < 0) return;
  out_ += '\n';
  out_.append(filled_.size() * static_cast<size_t>(indent_), ' ');
}

void JsonWriter::begin(char bracket) {
  element();
  out_ += bracket;
  filled_.push_back(false);
}

void JsonWriter::end(char bracket) {
  const bool filled = filled_.back();
  filled_.pop_back();
  if (filled && indent_ >= 0) {
    out_ += '\n';
    out_.append(filled_.size() * static_cast<size_t>(indent_), ' ');
  }
  out_ += bracket;
}

void JsonWriter::beginObject() { begin('{'); }
void JsonWriter::endObject() { end('}'); }
void JsonWriter::beginArray() { begin('['); }
void JsonWriter::endArray() { end(']'); }

void JsonWriter::key(const char* name) {
  element();
  out_ += '"';
  out_ += name;
  out_ += indent_ < 0 ? "\":" : "\": ";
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
