/*
 * Resolves a file name against the folder of the shared object that holds this code, which dladdr
 * reports for this function's own address.
 */
#include "hostsim/HostLibrary.h"

#include <dlfcn.h>

namespace hostsim {

std::string besideHostLibrary(const std::string& name) {
  Dl_info self{};
  if (!dladdr(reinterpret_cast<void*>(&besideHostLibrary), &self) || !self.dli_fname) return name;
  const std::string library = self.dli_fname;
  const size_t slash = library.rfind('/');
  // The directory keeps its trailing slash, so "/opt/h/libhostsim.so" and "x.so" give
  // "/opt/h/x.so"; a bare file name gives `name` alone.
  return slash == std::string::npos ? name : library.substr(0, slash + 1) + name;
}

}  // namespace hostsim
