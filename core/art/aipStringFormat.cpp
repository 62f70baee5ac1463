#include "core/art/aipStringFormat.h"

#include <string>

#include "core/host/HostBlock.h"
#include "core/host/SuitePointers.h"
#include "platform/host/AIStringFormatUtilsSuite.h"

namespace qen {
namespace aip {

namespace {

constexpr int32_t kLanguageSelector = 2;

}  // namespace

std::string hostLocaleText(int32_t selector) {
  const AIStringFormatUtilsSuite* suite = hostSuite<AIStringFormatUtilsSuite>();
  if (!suite) return std::string();
  HostByteBuffer buffer{0, nullptr};
  suite->GetLocaleText(selector, &buffer);  // a host without the text leaves the buffer empty
  struct FreeOnExit {
    HostByteBuffer& buffer;
    ~FreeOnExit() { blockFreeHolder(buffer); }
  } freeOnExit{buffer};
  if (buffer.count == 0 || !buffer.block) return std::string();
  std::string text(static_cast<const char*>(buffer.block), buffer.count);
  if (text.back() == '\0') text.pop_back();
  return text;
}

int32_t hostLanguageCode() {
  const AIStringFormatUtilsSuite* suite = hostSuite<AIStringFormatUtilsSuite>();
  if (!suite) return 0;
  const std::string text = hostLocaleText(kLanguageSelector);
  int32_t code = 0;
  suite->GetLocaleCode(text.c_str(), &code);  // a host without a code for the text leaves it 0
  return code;
}

}  // namespace aip
}  // namespace qen
