/*
 * Builds a message for an exception; for std::bad_alloc it also names any address-space and data
 * limits currently set on the process.
 */
#include "hostsim/FailureText.h"

#include <sys/resource.h>

#include <new>

namespace hostsim {

std::string failureText(const std::exception& failure) {
  if (!dynamic_cast<const std::bad_alloc*>(&failure)) return failure.what();
  const struct {
    int resource;
    const char* name;
  } limits[] = {{RLIMIT_AS, "address space"}, {RLIMIT_DATA, "data"}};
  std::string set;
  for (const auto& limit : limits) {
    rlimit value{};
    // Unreadable or unlimited limits are skipped. rlim_cur >> 20 gives whole MiB, so 2147483648
    // bytes reads as 2048.
    if (::getrlimit(limit.resource, &value) != 0 || value.rlim_cur == RLIM_INFINITY) continue;
    set += std::string(set.empty() ? "" : ", ") + limit.name + " limit of " + std::to_string(value.rlim_cur >> 20) +
           " MiB";
  }
  return set.empty() ? std::string("out of memory") : "out of memory (" + set + ")";
}

}  // namespace hostsim
