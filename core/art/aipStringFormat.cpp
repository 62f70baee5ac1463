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
  QEN_HOST_CALL(suite, GetLocaleText, selector, &buffer);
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
  QEN_HOST_CALL(suite, GetLocaleCode, text.c_str(), &code);
  return code;
}

}  // namespace aip
}  // namespace qen
