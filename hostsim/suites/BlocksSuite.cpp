// "SP Blocks Suite": blocks counted while they are out, so tests see every block not given back.
#include "hostsim/suites/BlocksSuite.h"

#include "platform/host/SPBlocksSuite.h"
#include "platform/host/SuiteList.h"

namespace hostsim {

namespace {

constexpr const char* kSuite = kHostSuiteName<SPBlocksSuite>;

// The name argument is ignored. The call is recorded before the out-pointer check, so a null
// `block` is still logged and answers an invalid call. allocateHostBlock zero-fills the block and
// counts it.
HostErr allocateBlock(size_t size, const char*, void** block) {
  Host& host = Host::current();
  BlockState& state = host.state<BlockState>();
  if (HostErr error = enterEntry(host, state, kSuite, 0)) return error;
  if (!block) return invalidCall(state);
  *block = allocateHostBlock(host, size);
  return kHostNoErr;
}

HostErr freeBlock(void* block) {
  Host& host = Host::current();
  BlockState& state = host.state<BlockState>();
  if (HostErr error = enterEntry(host, state, kSuite, 1)) return error;
  // Only a block the model handed out and has not yet freed is in `live`. erase answers 0 for any
  // other pointer, including one already freed, and that is an invalid call. Erasing drops the
  // owning unique_ptr, so the bytes are released here.
  if (!state.live.erase(block)) return invalidCall(state);
  return kHostNoErr;
}

void install(Host& host) {
  SPBlocksSuite blocks;
  blocks.AllocateBlock = &allocateBlock;
  blocks.FreeBlock = &freeBlock;
  host.provide(blocks);
}

HOSTSIM_SUITES(install);

}  // namespace

void* allocateHostBlock(Host& host, size_t size) {
  BlockState& state = host.state<BlockState>();
  // A zero size still gets one byte, so every block has its own address to key `live` by. The `()`
  // zero-fills the bytes.
  std::unique_ptr<char[]> bytes(new char[size ? size : 1]());
  void* block = bytes.get();
  state.live.emplace(block, std::move(bytes));
  // `allocated` counts every block ever made, while `live` holds only those not yet freed.
  ++state.allocated;
  return block;
}

}  // namespace hostsim
