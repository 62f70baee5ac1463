/*
 * Answers two Windows memory and module queries from the dynamic loader. VirtualQuery asks dladdr
 * which loaded object holds an address and describes only that address's page. GetModuleFileNameW
 * walks the loaded objects with dl_iterate_phdr, compares the page-aligned start of each one's
 * lowest loadable segment with the handle, and takes the program's own path from /proc/self/exe.
 * It then converts the UTF-8 path to UTF-16 through MultiByteToWideChar.
 */
#include "platform/win/WinModule.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "platform/win/WinNls.h"

namespace {

uintptr_t pageSize() {
  static const uintptr_t size = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  return size;
}

struct ModuleSearch {
  uintptr_t base = 0;  // wanted module's first byte; 0 asks for the program
  bool found = false;
  std::string path;
};

// The address of a loaded object's first mapped byte: what dladdr reports as its base.
uintptr_t objectBase(const dl_phdr_info& info) {
  // Starts above any real address, so an object with no PT_LOAD segment is recognised and yields
  // 0.
  uintptr_t lowest = UINTPTR_MAX;
  for (int i = 0; i < info.dlpi_phnum; ++i)
    if (info.dlpi_phdr[i].p_type == PT_LOAD && info.dlpi_phdr[i].p_vaddr < lowest) lowest = info.dlpi_phdr[i].p_vaddr;
  if (lowest == UINTPTR_MAX) return 0;
  // Example with 4096-byte pages: load bias 0x7f0000000000 and lowest p_vaddr 0x1200 give
  // 0x7f0000001000.
  return (info.dlpi_addr + lowest) & ~(pageSize() - 1);
}

std::string programPath() {
  char buffer[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
  return length > 0 ? std::string(buffer, static_cast<size_t>(length)) : std::string();
}

int matchModule(dl_phdr_info* info, size_t, void* data) {
  auto* search = static_cast<ModuleSearch*>(data);
  // The program itself is the entry with a null or empty name, so its path has to come from
  // /proc/self/exe.
  const bool isProgram = !info->dlpi_name || !*info->dlpi_name;
  if (search->base ? objectBase(*info) != search->base : !isProgram) return 0;
  search->found = true;
  search->path = isProgram ? programPath() : info->dlpi_name;
  // Returning 1 stops dl_iterate_phdr at the first match.
  return 1;
}

}  // namespace

SIZE_T VirtualQuery(LPCVOID address, MEMORY_BASIC_INFORMATION* buffer, SIZE_T length) {
  if (!buffer || length < sizeof(MEMORY_BASIC_INFORMATION)) return 0;
  const uintptr_t page = reinterpret_cast<uintptr_t>(address) & ~(pageSize() - 1);
  Dl_info info{};
  const bool inModule = dladdr(address, &info) != 0 && info.dli_fbase;
  buffer->BaseAddress = reinterpret_cast<PVOID>(page);
  buffer->AllocationBase = inModule ? info.dli_fbase : reinterpret_cast<PVOID>(page);
  buffer->AllocationProtect = inModule ? PAGE_EXECUTE_READ : PAGE_READWRITE;
  // Each answer covers a single page, so a caller walking regions moves one page at a time.
  buffer->RegionSize = pageSize();
  buffer->State = MEM_COMMIT;
  buffer->Protect = buffer->AllocationProtect;
  buffer->Type = inModule ? MEM_IMAGE : MEM_PRIVATE;
  return sizeof(MEMORY_BASIC_INFORMATION);
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size) {
  ModuleSearch search;
  search.base = reinterpret_cast<uintptr_t>(module);
  dl_iterate_phdr(&matchModule, &search);
  if (!search.found || search.path.empty() || !fileName || size == 0) return 0;
  const int needed =
      MultiByteToWideChar(CP_UTF8, 0, search.path.data(), static_cast<int>(search.path.size()), nullptr, 0);
  std::u16string wide(static_cast<size_t>(needed), u'\0');
  MultiByteToWideChar(CP_UTF8, 0, search.path.data(), static_cast<int>(search.path.size()), wide.data(), needed);
  // Example: a 10-unit path with size 5 copies 4 units and the terminator and returns 5. With size
  // 11 it copies all 10 units and returns 10.
  const DWORD copied = wide.size() < size ? static_cast<DWORD>(wide.size()) : size - 1;
  wide.copy(fileName, copied);
  fileName[copied] = 0;
  return wide.size() < size ? copied : size;
}
