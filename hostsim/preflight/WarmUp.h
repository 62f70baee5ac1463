// The work every file's check would do the same way, done once in the command's process before it
// forks the checks, so that each child starts with it done: the plug-in's library loaded and linked,
// its resources read, fontconfig's default configuration read (poppler and cairo look fonts up in
// it), and the fonts the UI lays its text out with opened. The plug-in's own start-up and shut-down
// still run in each child.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

namespace hostsim {
namespace preflight {

// How the warm-up waits for the text engine's own thread to end: `threads` counts this process's
// threads, `pause` lets time pass (a sleep), for at most `limit` in steps of `step`.
struct ThreadWait {
  std::function<size_t()> threads;
  std::function<void(std::chrono::milliseconds)> pause;
  std::chrono::milliseconds limit{2000};
  std::chrono::milliseconds step{1};
};

// The wait the warm-up uses: the process's own threads, a real sleep, 2 s.
ThreadWait processThreadWait();

// Pauses until one thread is left, at most the wait's limit; true when one is left.
bool waitForOneThread(const ThreadWait& wait);

// "" when it is done; else why not: the plug-in's library could not be loaded, or the process still
// runs more than one thread at the end (it then cannot fork).
std::string warmUpChecks(const std::string& pluginPath, const ThreadWait& wait = processThreadWait());

// For a forked child, whose heap grows from the top of the one it inherited: grows malloc's heap by
// `bytes` at once and asks the kernel for huge pages there, so that filling it costs a page fault per
// huge page (2 MiB) rather than per page (4 KiB), and keeps malloc from giving it back before the
// process ends. False where malloc's heap is not the C library's (a sanitizer's) or does not grow.
bool growHeapInHugePages(size_t bytes);

}  // namespace preflight
}  // namespace hostsim
