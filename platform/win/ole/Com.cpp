/*
 * Keeps a process-wide count of live COM objects and supplies a stream over a global memory block.
 * CreateStreamOnHGlobal checks or allocates the block and wraps it in a BlockStream, which stores
 * only a byte position. Each Read and Write looks up the block's current size and locks the block
 * just for the copy, so the block is never left locked between calls. ComObject's constructor and
 * destructor call countComObject, which moves the atomic counter that liveComObjects reads.
 */
#include "platform/win/ole/Com.h"

#include <algorithm>
#include <atomic>
#include <cstring>

const IID IID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_ISequentialStream = {0x0C733A30, 0x2A1C, 0x11CE, {0xAD, 0xE5, 0x00, 0xAA, 0x00, 0x44, 0x77, 0x3D}};
const IID IID_IStream = {0x0000000C, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

namespace winstub::ole {
namespace {

// Atomic, so objects created and released on different threads still leave an exact count; it
// changes only through countComObject.
std::atomic<long> gLiveObjects{0};

// A stream over a global memory block; reads and writes go through GlobalLock each time.
class BlockStream : public ComObject<IStream> {
 public:
  BlockStream(HGLOBAL block, bool owns) : block_(block), owns_(owns) {}
  ~BlockStream() override {
    if (owns_) GlobalFree(block_);
  }

  // ISequentialStream is matched here because answer() accepts only IID_IUnknown and one other
  // iid. A null `object` falls through to answer, which returns E_POINTER.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (object && riid == IID_ISequentialStream) {
      *object = static_cast<ISequentialStream*>(this);
      AddRef();
      return S_OK;
    }
    return answer(riid, IID_IStream, object);
  }

  HRESULT STDMETHODCALLTYPE Read(void* buffer, ULONG bytes, ULONG* read) override {
    if (!buffer) return STG_E_INVALIDPOINTER;
    const ULONGLONG size = GlobalSize(block_);
    // Seek may leave the position past the end; available is then 0 and nothing is copied.
    // Example: size 10, position 8, 5 bytes asked → 2 copied, position 10, S_FALSE.
    const ULONGLONG available = position_ < size ? size - position_ : 0;
    const ULONG copied = static_cast<ULONG>(std::min<ULONGLONG>(bytes, available));
    if (copied) std::memcpy(buffer, static_cast<const BYTE*>(GlobalLock(block_)) + position_, copied);
    GlobalUnlock(block_);
    position_ += copied;
    if (read) *read = copied;
    return copied == bytes ? S_OK : S_FALSE;
  }

  HRESULT STDMETHODCALLTYPE Write(const void* buffer, ULONG bytes, ULONG* written) override {
    if (written) *written = 0;
    if (!buffer) return STG_E_INVALIDPOINTER;
    // The block never grows. Example: size 10, position 8, writing 3 bytes fails with
    // STG_E_MEDIUMFULL, and *written stays 0.
    if (position_ + bytes > GlobalSize(block_)) return STG_E_MEDIUMFULL;
    if (bytes) std::memcpy(static_cast<BYTE*>(GlobalLock(block_)) + position_, buffer, bytes);
    GlobalUnlock(block_);
    position_ += bytes;
    if (written) *written = bytes;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override {
    LONGLONG base = 0;
    switch (origin) {
      case STREAM_SEEK_SET: break;
      case STREAM_SEEK_CUR: base = static_cast<LONGLONG>(position_); break;
      case STREAM_SEEK_END: base = static_cast<LONGLONG>(GlobalSize(block_)); break;
      default: return STG_E_INVALIDFUNCTION;
    }
    // Only a negative result is rejected; a position beyond the end is allowed. Example:
    // STREAM_SEEK_END with move -4 on a 10-byte block → position 6.
    if (base + move.QuadPart < 0) return STG_E_INVALIDFUNCTION;
    position_ = static_cast<ULONGLONG>(base + move.QuadPart);
    if (position) position->QuadPart = position_;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER size) override {
    // No size is ever changed. A size up to the block's own reports success, and the stream's size
    // stays GlobalSize.
    return size.QuadPart <= GlobalSize(block_) ? S_OK : STG_E_MEDIUMFULL;
  }
  HRESULT STDMETHODCALLTYPE CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Revert() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
  HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
    return STG_E_INVALIDFUNCTION;
  }
  HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD) override {
    if (!stat) return STG_E_INVALIDPOINTER;
    *stat = STATSTG{};
    stat->type = STGTY_STREAM;
    stat->cbSize.QuadPart = GlobalSize(block_);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IStream** clone) override {
    if (!clone) return STG_E_INVALIDPOINTER;
    *clone = nullptr;
    return E_NOTIMPL;
  }

 private:
  HGLOBAL block_;
  bool owns_;
  // Byte offset of the next Read or Write; it starts at 0, as CreateStreamOnHGlobal promises.
  ULONGLONG position_ = 0;
};

}  // namespace

size_t liveComObjects() { return static_cast<size_t>(gLiveObjects.load()); }
void countComObject(int change) { gLiveObjects += change; }

}  // namespace winstub::ole

HRESULT CreateStreamOnHGlobal(HGLOBAL block, BOOL deleteOnRelease, LPSTREAM* stream) {
  if (!stream) return E_INVALIDARG;
  *stream = nullptr;
  // A null block gets a new zero-byte moveable block. A given block must lock successfully to be
  // accepted.
  if (!block) {
    block = GlobalAlloc(GMEM_MOVEABLE, 0);
    if (!block) return E_OUTOFMEMORY;
  } else if (!GlobalLock(block)) {
    return E_INVALIDARG;
  }
  GlobalUnlock(block);
  *stream = new winstub::ole::BlockStream(block, deleteOnRelease != FALSE);
  return S_OK;
}
