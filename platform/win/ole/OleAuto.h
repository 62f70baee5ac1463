// Automation strings and values: BSTR, VARIANT and IDispatch.
#pragma once

#include "platform/win/ole/Com.h"

using BSTR = OLECHAR*;
using VARTYPE = WORD;
using VARIANT_BOOL = int16_t;
using DISPID = LONG;
using LCID = DWORD;
using SCODE = LONG;
using DOUBLE = double;
using FLOAT = float;
using INT = int;
using USHORT = uint16_t;

// True is -1, all bits set, not 1.
#define VARIANT_TRUE static_cast<VARIANT_BOOL>(-1)
#define VARIANT_FALSE static_cast<VARIANT_BOOL>(0)

enum VARENUM {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_UNKNOWN = 13,
  VT_I1 = 16,
  VT_UI1 = 17,
  VT_UI2 = 18,
  VT_UI4 = 19,
  VT_I8 = 20,
  VT_UI8 = 21,
  VT_INT = 22,
  VT_UINT = 23,
  // VT_BYREF is a flag bit added to a type, not a type of its own; VariantClear and VariantCopy
  // match vt exactly, so they neither free nor reference a by-reference value.
  VT_BYREF = 0x4000
};

struct IDispatch;

// `vt` says which union member is live; only BSTR, dispatch and unknown members own anything.
struct VARIANT {
  VARTYPE vt;
  WORD wReserved1;
  WORD wReserved2;
  WORD wReserved3;
  // VariantInit zeroes the union through llVal.
  union {
    LONGLONG llVal;
    LONG lVal;
    BYTE bVal;
    SHORT iVal;
    FLOAT fltVal;
    DOUBLE dblVal;
    VARIANT_BOOL boolVal;
    SCODE scode;
    BSTR bstrVal;
    IUnknown* punkVal;
    IDispatch* pdispVal;
    char cVal;
    USHORT uiVal;
    ULONG ulVal;
    ULONGLONG ullVal;
    INT intVal;
    UINT uintVal;
    VARIANT* pvarVal;
    void* byref;
  };
};
using VARIANTARG = VARIANT;

// A string of `length` units with its length stored before it and a terminating 0 after; null for no
// memory. SysAllocString of null is null.
BSTR SysAllocString(const OLECHAR* text);
// Copies `length` units from text, or zero-fills them when text is null.
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
void SysFreeString(BSTR text);
// Zero for a null string; otherwise the stored count, which may include embedded zeros.
UINT SysStringLen(BSTR text);

void VariantInit(VARIANTARG* value);
// Frees a BSTR and releases an interface the value holds, then leaves it VT_EMPTY.
HRESULT VariantClear(VARIANTARG* value);
// Deep-copies a BSTR and adds a reference to an interface; all other kinds are copied by value. On
// E_OUTOFMEMORY the target is left empty.
HRESULT VariantCopy(VARIANTARG* target, const VARIANTARG* source);

// `rgvarg` holds cArgs values and `rgdispidNamedArgs` holds cNamedArgs ids.
struct DISPPARAMS {
  VARIANTARG* rgvarg;
  DISPID* rgdispidNamedArgs;
  UINT cArgs;
  UINT cNamedArgs;
};

struct EXCEPINFO {
  WORD wCode;
  WORD wReserved;
  BSTR bstrSource;
  BSTR bstrDescription;
  BSTR bstrHelpFile;
  DWORD dwHelpContext;
  void* pvReserved;
  HRESULT(STDMETHODCALLTYPE* pfnDeferredFillIn)(EXCEPINFO*);
  SCODE scode;
};

struct ITypeInfo;

#define DISPATCH_METHOD 0x1
#define DISPATCH_PROPERTYGET 0x2
#define DISPATCH_PROPERTYPUT 0x4
#define DISPID_UNKNOWN (-1)
#define LOCALE_SYSTEM_DEFAULT 0x0800
#define DISP_E_UNKNOWNNAME static_cast<HRESULT>(0x80020006u)
#define DISP_E_MEMBERNOTFOUND static_cast<HRESULT>(0x80020003u)
#define DISP_E_EXCEPTION static_cast<HRESULT>(0x80020009u)

extern const IID IID_IDispatch;

struct IDispatch : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale,
                                                  DISPID* ids) = 0;
  virtual HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID riid, LCID locale, WORD flags, DISPPARAMS* params,
                                           VARIANT* result, EXCEPINFO* exception, UINT* argumentError) = 0;
};
using LPDISPATCH = IDispatch*;

namespace winstub::ole {

// IDispatch of stand-in objects: no type information, and no members unless the object adds them.
template <class Interface>
class DispatchObject : public ComObject<Interface> {
 public:
  // Always reports a count of zero, so callers never ask for type information.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  // The out pointer is cleared even though the call fails.
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (info) *info = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT count, LCID, DISPID* ids) override {
    // Every requested name gets DISPID_UNKNOWN; a null ids array is tolerated and simply left
    // unfilled.
    for (UINT i = 0; ids && i < count; ++i) ids[i] = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    // Any call fails as an unknown member, whatever its arguments.
    return DISP_E_MEMBERNOTFOUND;
  }

 protected:
  // Hands out the object for IID_IUnknown, IID_IDispatch and `iid`.
  HRESULT answerDispatch(REFIID riid, REFIID iid, void** object) {
    // IID_IDispatch is answered here; any other id goes to answer, together with the object's own
    // interface id.
    if (object && riid == IID_IDispatch) {
      *object = static_cast<IDispatch*>(this);
      this->AddRef();
      return S_OK;
    }
    return this->answer(riid, iid, object);
  }
};

}  // namespace winstub::ole
