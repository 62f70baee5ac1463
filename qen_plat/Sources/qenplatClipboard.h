// Text for the system clipboard.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace qen {
namespace core {

struct __IntClipboardData {
  int32_t kind;  // 10: text, the only kind made
  std::string text;
};

class ClipboardData {
 public:
  explicit ClipboardData(const std::string& text);
  virtual ~ClipboardData();

  // The text for text data, else "".
  std::string text() const;

 private:
  ClipboardData(const ClipboardData&) = delete;
  ClipboardData& operator=(const ClipboardData&) = delete;
  friend bool setClipboardData(const ClipboardData& data);

  std::unique_ptr<__IntClipboardData> data_;
};

// Replaces the clipboard's content with the text as Unicode text; false when the clipboard could
// not be opened (another program holds it) or the text could not be placed.
bool setClipboardData(const ClipboardData& data);

}  // namespace core
}  // namespace qen
