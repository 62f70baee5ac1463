// Module handles and file names over the dynamic loader.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <string>

#include "platform/win/WinModule.h"
#include "platform/win/WinThread.h"

namespace {

// Its address lies in the program's own image, not in a library or on the heap.
int gProgramData = 0;

std::u16string widen(const std::string& text) { return std::u16string(text.begin(), text.end()); }

std::string programPath() {
  char buffer[PATH_MAX];
  // readlink adds no terminator, so the returned length bounds the string; a failure gives an
  // empty path.
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
  return length > 0 ? std::string(buffer, static_cast<size_t>(length)) : std::string();
}

HMODULE moduleOf(const void* address) {
  MEMORY_BASIC_INFORMATION info{};
  // A short answer counts as failure and yields null, which GetModuleFileNameW treats as the
  // program itself.
  if (VirtualQuery(address, &info, sizeof info) != sizeof info) return nullptr;
  // An image region's allocation base serves as its module handle.
  return static_cast<HMODULE>(info.AllocationBase);
}

std::u16string moduleFileName(HMODULE module) {
  WCHAR buffer[520] = {};
  const DWORD length = GetModuleFileNameW(module, buffer, 520);
  return std::u16string(buffer, length);
}

TEST(ModuleTest, AnAddressInsideTheProgramLeadsToItsFile) {
  MEMORY_BASIC_INFORMATION info{};
  ASSERT_EQ(VirtualQuery(&gProgramData, &info, sizeof info), sizeof info);
  EXPECT_EQ(info.Type, static_cast<DWORD>(MEM_IMAGE));
  EXPECT_EQ(info.State, static_cast<DWORD>(MEM_COMMIT));
  EXPECT_LE(info.BaseAddress, static_cast<PVOID>(&gProgramData));
  EXPECT_EQ(moduleFileName(moduleOf(&gProgramData)), widen(programPath()));
  EXPECT_EQ(moduleFileName(nullptr), widen(programPath()));
}

TEST(ModuleTest, AnAddressInsideALibraryLeadsToTheLibrary) {
  // GetCurrentThreadId's code lies in the platform library, so this is that library's handle, not
  // the program's.
  const HMODULE library = moduleOf(reinterpret_cast<const void*>(&GetCurrentThreadId));
  ASSERT_NE(library, nullptr);
  EXPECT_NE(library, moduleOf(&gProgramData));
  const std::u16string name = moduleFileName(library);
  const std::u16string suffix = u"libplatform_win.so";
  ASSERT_GE(name.size(), suffix.size());
  EXPECT_EQ(name.substr(name.size() - suffix.size()), suffix);
  EXPECT_EQ(name.front(), u'/');
}

TEST(ModuleTest, FailuresAndShortBuffers) {
  MEMORY_BASIC_INFORMATION info{};
  // One byte short of a full structure is refused with 0.
  EXPECT_EQ(VirtualQuery(&gProgramData, &info, sizeof info - 1), 0u);
  // Heap memory is no module's.
  int* heap = new int(0);
  ASSERT_EQ(VirtualQuery(heap, &info, sizeof info), sizeof info);
  EXPECT_EQ(info.Type, static_cast<DWORD>(MEM_PRIVATE));
  WCHAR buffer[8] = {};
  // A heap allocation base is no module, so the lookup fails with 0.
  EXPECT_EQ(GetModuleFileNameW(static_cast<HMODULE>(info.AllocationBase), buffer, 8), 0u);
  delete heap;

  const std::u16string full = widen(programPath());
  ASSERT_GT(full.size(), 5u);
  buffer[5] = u'x';
  // Six units hold five of the path plus a terminator; the call returns 6, the buffer size,
  // because the name was cut.
  EXPECT_EQ(GetModuleFileNameW(nullptr, buffer, 6), 6u);
  EXPECT_EQ(std::u16string(buffer), full.substr(0, 5));
}

}  // namespace
