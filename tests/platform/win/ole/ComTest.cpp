// Streams over global memory, BSTR and VARIANT.
#include "platform/win/ole/Com.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/win/ole/OleAuto.h"

namespace {

// Copies the bytes into a new moveable global block of exactly their size, with no terminating
// zero; the caller frees it or hands it to a stream that owns it.
HGLOBAL blockOf(const std::string& bytes) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  GlobalUnlock(block);
  return block;
}

// Wraps a signed byte count as the LARGE_INTEGER that Seek takes; a negative value moves back from
// the origin.
LARGE_INTEGER offset(LONGLONG value) {
  LARGE_INTEGER at;
  at.QuadPart = value;
  return at;
}

// The stream is made with FALSE, so it never owns the block: after its last Release the test can
// still read the block and must free it itself at the end.
TEST(ComStream, ReadsSeeksAndWritesInsideTheBlock) {
  HGLOBAL block = blockOf("abcdefgh");
  IStream* stream = nullptr;
  ASSERT_EQ(CreateStreamOnHGlobal(block, FALSE, &stream), S_OK);
  char buffer[16] = {};
  ULONG read = 0;
  EXPECT_EQ(stream->Read(buffer, 3, &read), S_OK);
  EXPECT_EQ(std::string(buffer, read), "abc");
  ULARGE_INTEGER position{};
  // The block is 8 bytes, so 2 back from the end lands on position 6, and the next read starts at
  // "g".
  EXPECT_EQ(stream->Seek(offset(-2), STREAM_SEEK_END, &position), S_OK);
  EXPECT_EQ(position.QuadPart, 6u);
  // Only 2 of the 10 bytes asked for remain, so the read returns "gh" with S_FALSE rather than
  // S_OK.
  EXPECT_EQ(stream->Read(buffer, 10, &read), S_FALSE) << "short read at the end";
  EXPECT_EQ(std::string(buffer, read), "gh");
  EXPECT_EQ(stream->Seek(offset(-1), STREAM_SEEK_SET, nullptr), STG_E_INVALIDFUNCTION);
  // From position 1 the two-byte write replaces "bc", which gives "aXYdefgh" as checked at the
  // end.
  stream->Seek(offset(1), STREAM_SEEK_SET, nullptr);
  ULONG written = 0;
  EXPECT_EQ(stream->Write("XY", 2, &written), S_OK);
  EXPECT_EQ(written, 2u);
  EXPECT_EQ(stream->Seek(offset(7), STREAM_SEEK_SET, nullptr), S_OK);
  // At position 7 only one byte is left, and the write is refused whole: nothing is written and
  // Stat still reports 8 bytes.
  EXPECT_EQ(stream->Write("12", 2, &written), STG_E_MEDIUMFULL) << "blocks do not grow";
  EXPECT_EQ(written, 0u);
  STATSTG stat{};
  EXPECT_EQ(stream->Stat(&stat, STATFLAG_NONAME), S_OK);
  EXPECT_EQ(stat.cbSize.QuadPart, 8u);
  IUnknown* unknown = nullptr;
  ASSERT_EQ(stream->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
  // QueryInterface added a reference, so releasing it leaves 1, the stream's own reference.
  EXPECT_EQ(unknown->Release(), 1u);
  // Preset to a non-null address so the test sees the failed QueryInterface clear the out pointer.
  void* other = &read;
  EXPECT_EQ(stream->QueryInterface(IID_NULL, &other), E_NOINTERFACE);
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(stream->Release(), 0u);
  EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(block)), 8), "aXYdefgh") << "the block outlives the stream";
  EXPECT_EQ(GlobalFree(block), nullptr);
}

// With TRUE the stream owns the block: an AddRef/Release pair leaves it alive, and only the final
// Release frees both the block and the stream object.
TEST(ComStream, TheStreamFreesTheBlockOnlyWhenItOwnsIt) {
  const size_t before = winstub::liveGlobalBlocks();
  const size_t objects = winstub::ole::liveComObjects();
  IStream* stream = nullptr;
  ASSERT_EQ(CreateStreamOnHGlobal(blockOf("bytes"), TRUE, &stream), S_OK);
  stream->AddRef();
  stream->Release();
  EXPECT_EQ(winstub::liveGlobalBlocks(), before + 1);
  stream->Release();
  EXPECT_EQ(winstub::liveGlobalBlocks(), before);
  EXPECT_EQ(winstub::ole::liveComObjects(), objects);

  // A null handle makes the stream allocate its own empty block, which its Release frees, so the
  // count returns to the baseline.
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK) << "a new empty block";
  // Preset to 7 so the test sees the empty read overwrite it with 0.
  ULONG read = 7;
  char byte = 0;
  EXPECT_EQ(stream->Read(&byte, 1, &read), S_FALSE);
  EXPECT_EQ(read, 0u);
  stream->Release();
  EXPECT_EQ(winstub::liveGlobalBlocks(), before);
  int notABlock = 0;
  // A pointer that never came from GlobalAlloc is refused, and the out pointer is set to null.
  EXPECT_EQ(CreateStreamOnHGlobal(&notABlock, TRUE, &stream), E_INVALIDARG);
  EXPECT_EQ(stream, nullptr);
  EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, nullptr), E_INVALIDARG);
}

TEST(OleAuto, StringsKeepTheirLengthAndEmbeddedZeros) {
  // SysStringLen counts UTF-16 units, and the accented letter is one unit, so the length is 4.
  BSTR text = SysAllocString(u"caf\u00e9");
  EXPECT_EQ(SysStringLen(text), 4u);
  EXPECT_EQ(std::u16string(text), u"caf\u00e9");
  SysFreeString(text);
  const char16_t withZero[] = {u'a', 0, u'b'};
  BSTR counted = SysAllocStringLen(withZero, 3);
  EXPECT_EQ(SysStringLen(counted), 3u);
  EXPECT_EQ(counted[2], u'b');
  // The embedded zero at index 1 is kept, since the length is given, and a terminator follows at
  // index 3.
  EXPECT_EQ(counted[3], 0);
  SysFreeString(counted);
  BSTR blank = SysAllocStringLen(nullptr, 2);
  EXPECT_EQ(blank[0], 0);
  SysFreeString(blank);
  // A null source gives a null BSTR, which counts as length 0 and may be passed to SysFreeString.
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  SysFreeString(nullptr);
}

// Counts its references; never deleted by Release.
struct Counted : IUnknown {
  // Starts at 1 for the stack object's own reference, which is never released.
  ULONG references = 1;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
  ULONG STDMETHODCALLTYPE Release() override { return --references; }
};

TEST(OleAuto, VariantsFreeAndCopyWhatTheyHold) {
  VARIANT text;
  VariantInit(&text);
  EXPECT_EQ(text.vt, VT_EMPTY);
  text.vt = VT_BSTR;
  text.bstrVal = SysAllocString(u"value");
  VARIANT copy;
  VariantInit(&copy);
  ASSERT_EQ(VariantCopy(&copy, &text), S_OK);
  EXPECT_NE(copy.bstrVal, text.bstrVal);
  EXPECT_EQ(std::u16string(copy.bstrVal), u"value");
  EXPECT_EQ(VariantClear(&text), S_OK);
  EXPECT_EQ(text.vt, VT_EMPTY);
  EXPECT_EQ(std::u16string(copy.bstrVal), u"value");

  Counted object;
  VARIANT holder;
  VariantInit(&holder);
  holder.vt = VT_UNKNOWN;
  holder.punkVal = &object;
  // The holder's reference, given back by VariantClear(&holder) below.
  object.AddRef();
  ASSERT_EQ(VariantCopy(&copy, &holder), S_OK) << "replacing the BSTR it held";
  // 1 own + 1 for holder + 1 taken by VariantCopy = 3; VariantCopy also freed the BSTR that `copy`
  // held before.
  EXPECT_EQ(object.references, 3u);
  VariantClear(&copy);
  VariantClear(&holder);
  // Both clears release one reference each: 3 - 2 = 1.
  EXPECT_EQ(object.references, 1u);
  EXPECT_EQ(VariantClear(nullptr), E_INVALIDARG);
}

}  // namespace
