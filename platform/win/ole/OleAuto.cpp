/*
 * Implements BSTR storage and the VARIANT lifetime helpers with malloc and free. A BSTR points
 * just past a four-byte byte-count prefix and is followed by one zero unit, so SysStringLen reads
 * the prefix and SysFreeString frees from the prefix back. VariantClear releases whatever a BSTR,
 * dispatch or unknown value owns, then resets the value through VariantInit. VariantCopy clears
 * the target first, then gives it its own BSTR or one more interface reference.
 */
#include "platform/win/ole/OleAuto.h"

#include <cstdlib>
#include <cstring>
#include <string>

const IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

namespace {

// The length prefix sits in the four bytes before the text, as a byte count.
constexpr size_t kPrefix = sizeof(uint32_t);

}  // namespace

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
  // Room for the prefix, `length` units and the terminator: for length 3 with two-byte units that
  // is 4 + 4 * 2 = 12 bytes.
  auto* memory = static_cast<BYTE*>(std::malloc(kPrefix + (static_cast<size_t>(length) + 1) * sizeof(OLECHAR)));
  if (!memory) return nullptr;
  // The prefix holds bytes, not units: length 3 stores 6, and SysStringLen divides by the unit
  // size to get 3 back.
  const uint32_t bytes = length * static_cast<uint32_t>(sizeof(OLECHAR));
  std::memcpy(memory, &bytes, kPrefix);
  auto* string = reinterpret_cast<BSTR>(memory + kPrefix);
  // With null text the string is `length` zero units, not a null BSTR.
  if (text)
    std::memcpy(string, text, length * sizeof(OLECHAR));
  else
    std::memset(string, 0, length * sizeof(OLECHAR));
  // The terminator is written even when the text holds zeros inside it, because the length comes
  // from the prefix.
  string[length] = 0;
  return string;
}

BSTR SysAllocString(const OLECHAR* text) {
  if (!text) return nullptr;
  return SysAllocStringLen(text, static_cast<UINT>(std::char_traits<OLECHAR>::length(text)));
}

void SysFreeString(BSTR text) {
  if (text) std::free(reinterpret_cast<BYTE*>(text) - kPrefix);
}

UINT SysStringLen(BSTR text) {
  if (!text) return 0;
  uint32_t bytes = 0;
  std::memcpy(&bytes, reinterpret_cast<BYTE*>(text) - kPrefix, kPrefix);
  return bytes / sizeof(OLECHAR);
}

void VariantInit(VARIANTARG* value) {
  if (!value) return;
  value->vt = VT_EMPTY;
  value->wReserved1 = value->wReserved2 = value->wReserved3 = 0;
  value->llVal = 0;
}

HRESULT VariantClear(VARIANTARG* value) {
  if (!value) return E_INVALIDARG;
  switch (value->vt) {
    case VT_BSTR: SysFreeString(value->bstrVal); break;
    case VT_DISPATCH:
      if (value->pdispVal) value->pdispVal->Release();
      break;
    case VT_UNKNOWN:
      if (value->punkVal) value->punkVal->Release();
      break;
    default: break;
  }
  VariantInit(value);
  return S_OK;
}

HRESULT VariantCopy(VARIANTARG* target, const VARIANTARG* source) {
  if (!target || !source) return E_INVALIDARG;
  // Returning early on self-copy matters: clearing the target first would free the very BSTR about
  // to be copied.
  if (target == source) return S_OK;
  VariantClear(target);
  *target = *source;
  switch (source->vt) {
    case VT_BSTR:
      target->bstrVal = source->bstrVal ? SysAllocStringLen(source->bstrVal, SysStringLen(source->bstrVal)) : nullptr;
      // When the copy cannot be allocated, the target is left VT_EMPTY rather than sharing the
      // source's string.
      if (source->bstrVal && !target->bstrVal) {
        VariantInit(target);
        return E_OUTOFMEMORY;
      }
      break;
    case VT_DISPATCH:
    case VT_UNKNOWN:
      // IDispatch derives only from IUnknown and shares the union slot, so one AddRef through
      // punkVal serves both kinds.
      if (source->punkVal) source->punkVal->AddRef();
      break;
    default: break;
  }
  return S_OK;
}
