// Files installed beside the host's library: the module that saves PDF and the plug-in the host
// command loads without --plugin. Found from the library's own path, so that neither a built nor an
// installed host carries a path of the tree it was built in.
#pragma once

#include <string>

namespace hostsim {

// `name` in the folder of the host's library (libhostsim), as the loader found it; `name` alone
// when that folder is unknown.
std::string besideHostLibrary(const std::string& name);

}  // namespace hostsim
