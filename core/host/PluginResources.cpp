#include "core/host/PluginResources.h"

#include <cstring>
#include <limits>
#include <memory>

#include "core/host/BasePlugin.h"
#include "core/host/SuitePointers.h"
#include "platform/host/AIDataFilterSuite.h"

namespace qen {
namespace aip {

namespace {

constexpr int32_t kProbeStep = 4096;
constexpr int32_t kProbeLimit = 0xA00000;  // 10 MiB

HostDataFilter newResourceFilter(const AIDataFilterSuite& filters, const BasePlugin& plugin, uint32_t type, int16_t id,
                                 const std::string& name) {
  HostDataFilter filter = nullptr;
  if (!QEN_HOST_CALL(&filters, NewResourceDataFilter, plugin.pluginRef(), type, id, name.c_str(), &filter))
    return nullptr;
  return filter;
}

void unlinkChain(const AIDataFilterSuite& filters, HostDataFilter filter) {
  while (filter && QEN_HOST_CALL(&filters, UnlinkDataFilter, filter, &filter)) {
  }
}

// The host tells no length: the last position it accepts, probed in steps, bounds it.
uint32_t probedBufferSize(const AIDataFilterSuite& filters, HostDataFilter filter) {
  int32_t position = kProbeStep, largest = 0;
  HostErr answer;
  do {
    // A refused position is the probe's answer, not a failure.
    answer = filters.SeekDataFilter(filter, &position);
    if (position > largest) largest = position;
    position += kProbeStep;
  } while (answer == kHostNoErr && position < kProbeLimit);
  return static_cast<uint32_t>(largest) + kProbeStep;
}

// Reads from the current position to the end. A read that fills the buffer may have stopped short
// of the end (resources beyond the probe's limit), so the buffer grows until a read comes up short.
bool readToEnd(const AIDataFilterSuite& filters, HostDataFilter filter, uint32_t capacity,
               std::unique_ptr<char[]>& buffer, uint32_t& total) {
  buffer.reset(new char[capacity + 1]);
  total = 0;
  for (;;) {
    uint32_t count = capacity - total;
    if (!QEN_HOST_CALL(&filters, ReadDataFilter, filter, buffer.get() + total, &count)) return false;
    if (count > capacity - total) return false;  // more than there was room for
    total += count;
    if (total < capacity) break;
    if (capacity > std::numeric_limits<uint32_t>::max() / 2) return false;
    std::unique_ptr<char[]> larger(new char[capacity * 2 + 1]);
    std::memcpy(larger.get(), buffer.get(), total);
    buffer = std::move(larger);
    capacity *= 2;
  }
  buffer[total] = 0;
  return true;
}

}  // namespace

bool readPluginResource(const BasePlugin& plugin, uint32_t type, int16_t id, const std::string& name, char** data,
                        uint32_t* size) {
  if (!data || !size) return false;
  *data = nullptr;
  *size = 0;
  const std::string which = std::to_string(id) + "/" + name;
  const AIDataFilterSuite* filters = hostSuite<AIDataFilterSuite>();
  HostDataFilter filter = filters ? newResourceFilter(*filters, plugin, type, id, name) : nullptr;
  if (!filter && filters && type == kSVGResourceType)
    filter = newResourceFilter(*filters, plugin, kSVGFallbackResourceType, id, name);
  if (!filter) {
    plugin.startupLog(std::string("Could not load resource data for ") + (type == kSVGResourceType ? "SVG " : "PNGI ") +
                      which);
    return false;
  }

  const uint32_t capacity = probedBufferSize(*filters, filter);
  int32_t start = 0;
  if (!QEN_HOST_CALL(filters, SeekDataFilter, filter, &start)) {
    unlinkChain(*filters, filter);
    plugin.startupLog("Could not read resource data for " + which);
    return false;
  }
  std::unique_ptr<char[]> buffer;
  uint32_t total = 0;
  const bool read = readToEnd(*filters, filter, capacity, buffer, total);
  unlinkChain(*filters, filter);
  if (!read) {
    plugin.startupLog("Error reading resource data for " + which);
    return false;
  }
  *data = buffer.release();
  *size = total;
  return true;
}

}  // namespace aip
}  // namespace qen
