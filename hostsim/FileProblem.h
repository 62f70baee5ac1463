// Why a file named on the command line cannot be used, before anything tries to read it.
#pragma once

#include <string>

namespace hostsim {

// "" when `path` names a readable regular file (or device); otherwise a sentence naming the cause,
// with `kind` saying what the file was meant to be ("plug-in", "document").
std::string fileProblem(const std::string& path, const std::string& kind);

}  // namespace hostsim
