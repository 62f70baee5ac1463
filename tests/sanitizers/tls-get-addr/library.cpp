// A library whose thread-local block the C library allocates on its first use in a thread, through
// the sanitizer's malloc, because the library is loaded after the start.
thread_local char block[40];

extern "C" char* touchBlock() {
  block[0] = 1;
  return block;
}
