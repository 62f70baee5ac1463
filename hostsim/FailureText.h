// What an exception that ended a piece of work says, for a message: memory running out is named with
// the limit this process runs under, which is what a user can change.
#pragma once

#include <exception>
#include <string>

namespace hostsim {

// The exception's text; for std::bad_alloc, "out of memory", followed by the address space and data
// limits of the process that are set ("out of memory (address space limit of 1953 MiB)").
std::string failureText(const std::exception& failure);

}  // namespace hostsim
