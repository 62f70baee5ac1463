// "AI Data Filter Suite": a resource filter reads one resource of the plug-in, found by type and
// id (compared as the 16-bit resource ids they are) or by type and name when the id is 0.
#include "hostsim/suites/DataFilterSuite.h"

#include <algorithm>
#include <cstring>

#include "platform/host/AIDataFilterSuite.h"
#include "platform/host/SuiteList.h"

namespace hostsim {

namespace {

constexpr const char* kSuite = kHostSuiteName<AIDataFilterSuite>;

// Every call here reaches the filter state through the current host.
DataFilterState& filters() { return Host::current().state<DataFilterState>(); }

// Null for a handle not in `live`, including one already unlinked.
DataFilterState::Filter* find(HostDataFilter filter) {
  auto found = filters().live.find(filter);
  return found == filters().live.end() ? nullptr : found->second.get();
}

// Hands back the filter's previous link, then drops the filter and its bytes. Any later call with
// this handle is an invalid call.
HostErr unlink(HostDataFilter filter, HostDataFilter* previous) {
  if (HostErr error = enterEntry(Host::current(), filters(), kSuite, 1)) return error;
  DataFilterState::Filter* open = find(filter);
  if (!open || !previous) return invalidCall(filters());
  *previous = open->previous;
  filters().live.erase(filter);
  return kHostNoErr;
}

HostErr read(HostDataFilter filter, char* buffer, uint32_t* count) {
  // The wanted count is logged before the entry check, so a read that fails or meets an injected
  // failure still appears in `reads`.
  if (count) filters().reads.push_back(*count);
  if (HostErr error = enterEntry(Host::current(), filters(), kSuite, 2)) return error;
  DataFilterState::Filter* open = find(filter);
  if (!open || !count || (!buffer && *count > 0)) return invalidCall(filters());
  // Reads at most what remains. With 10 bytes, position 8 and 5 wanted, n is 2 and `count` becomes
  // 2. At the end n is 0, and nothing is copied or moved.
  const size_t n = std::min<size_t>(*count, open->bytes.size() - open->position);
  if (n) std::memcpy(buffer, open->bytes.data() + open->position, n);
  open->position += n;
  *count = static_cast<uint32_t>(n);
  return kHostNoErr;
}

HostErr seek(HostDataFilter filter, int32_t* position) {
  if (position) filters().seeks.push_back(*position);
  if (HostErr error = enterEntry(Host::current(), filters(), kSuite, 4)) return error;
  DataFilterState::Filter* open = find(filter);
  if (!open || !position || *position < 0) return invalidCall(filters());
  // A negative position was already an invalid call. The end itself (position equal to the size)
  // is allowed. Past it, kPastTheEnd is answered and the position does not move.
  if (static_cast<size_t>(*position) > open->bytes.size()) return kPastTheEnd;
  open->position = static_cast<size_t>(*position);
  return kHostNoErr;
}

// The plug-in ref is ignored; the resources come from the host.
HostErr newResourceFilter(HostPluginRef, uint32_t type, int32_t id, const char* name, HostDataFilter* filter) {
  Host& host = Host::current();
  if (HostErr error = enterEntry(host, filters(), kSuite, 15)) return error;
  if (!filter || (id == 0 && !name)) return invalidCall(filters());
  const auto matches = [&](const Resource& resource) {
    if (resource.type != type) return false;
    // Ids compare on their low 16 bits, so id 0x10001 matches resource 1. An id of 0 matches by
    // name instead.
    return id != 0 ? uint16_t(resource.id) == uint16_t(id) : resource.name == name;
  };
  const std::vector<Resource>& resources = host.resources();
  auto found = std::find_if(resources.begin(), resources.end(), matches);
  if (found == resources.end()) return kResourceNotFound;
  auto open = std::make_unique<DataFilterState::Filter>();
  // The filter copies the resource's bytes, so reads and seeks never touch the host's list. The
  // filter's address becomes its handle.
  open->bytes = found->bytes;
  *filter = reinterpret_cast<HostDataFilter>(open.get());
  filters().live.emplace(*filter, std::move(open));
  return kHostNoErr;
}

void install(Host& host) {
  AIDataFilterSuite suite;
  suite.UnlinkDataFilter = &unlink;
  suite.ReadDataFilter = &read;
  suite.SeekDataFilter = &seek;
  suite.NewResourceDataFilter = &newResourceFilter;
  host.provide(suite);
}

HOSTSIM_SUITES(install);

}  // namespace

}  // namespace hostsim
