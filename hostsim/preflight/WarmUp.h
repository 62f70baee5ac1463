// The work every file's check would do the same way, done once in the command's process before it
// forks the checks, so that each child starts with it done: the plug-in's library loaded and linked,
// fontconfig's default configuration read (poppler and cairo look fonts up in it), and the fonts the
// UI lays its text out with opened. The plug-in's own start-up and shut-down still run in each child.
#pragma once

#include <string>

namespace hostsim {
namespace preflight {

void warmUpChecks(const std::string& pluginPath);

}  // namespace preflight
}  // namespace hostsim
