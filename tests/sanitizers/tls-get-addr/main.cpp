// Loads the library and first touches its thread-local block when the heap's next 40-byte block
// starts 16 bytes into a page. The sanitizer's __tls_get_addr interceptor takes any thread-local
// block at that offset for one the C library mapped itself behind a 16-byte header of its start and
// size, and records what it reads there, the allocator's chunk header, as the block's range. The
// leak check at exit scans that range and its tracer crashes ("Tracer caught signal 11").
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  void* library = dlopen(argc > 1 ? argv[1] : "./library.so", RTLD_NOW);
  if (!library) {
    std::fprintf(stderr, "%s\n", dlerror());
    return 2;
  }
  const auto touchBlock = reinterpret_cast<char* (*)()>(dlsym(library, "touchBlock"));
  // The allocator hands out blocks of this size class in rising order, 64 bytes apart.
  std::vector<void*> filler;
  filler.reserve(1 << 12);
  while (filler.empty() || (reinterpret_cast<uintptr_t>(filler.back()) + 64) % 4096 != 16)
    filler.push_back(std::malloc(40));
  const uintptr_t at = reinterpret_cast<uintptr_t>(touchBlock());
  std::fprintf(stderr, "thread-local block at %#lx, %lu bytes into its page\n", static_cast<unsigned long>(at),
               static_cast<unsigned long>(at % 4096));
  for (void* block : filler) std::free(block);
  return 0;
}
