/*
 * Runs a page's JavaScript in an embedded Duktape heap and exposes its global functions through
 * IDispatch. A ScriptHost owns one Engine through a shared pointer. runScripts evaluates the
 * page's inline <script> bodies in that heap, and each object from scriptObject shares the same
 * Engine, so functions the scripts defined can later be called by name. GetIDsOfNames records
 * names in the Engine's list, and Invoke converts the VARIANT arguments to engine values, calls
 * the function with the global object as `this`, and converts the result back. Strings cross
 * between UTF-16 and the engine's byte form through engineString and fromEngineString.
 */
#include "platform/win/ole/BrowserScript.h"

#include <duktape.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/win/WinDebug.h"

namespace winstub::ole {

namespace {

void report(const std::string& what) { OutputDebugStringA(("browser: " + what + "\n").c_str()); }

// This is Duktape's fatal handler, called when the heap cannot go on. It must not return, so it
// logs the message and aborts the process.
[[noreturn]] void fatal(void*, const char* message) {
  report(std::string("script engine failed: ") + (message ? message : "?"));
  std::abort();
}

// Lower-casing keeps each byte in place, so offsets found in the lowered copy index the original
// text.
std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// An object handed out as a result: no members of its own.
class PlainObject : public DispatchObject<IDispatch> {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    return answer(riid, IID_IDispatch, object);
  }
};

}  // namespace

// Each UTF-16 unit is encoded on its own in one to three bytes: u"é" (0xE9) gives 0xC3 0xA9. The
// two halves of a surrogate pair each become a three-byte sequence.
std::string engineString(const std::u16string& text) {
  std::string out;
  for (const char16_t unit : text) {
    if (unit < 0x80) {
      out += static_cast<char>(unit);
    } else if (unit < 0x800) {
      out += static_cast<char>(0xC0 | (unit >> 6));
      out += static_cast<char>(0x80 | (unit & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (unit >> 12));
      out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (unit & 0x3F));
    }
  }
  return out;
}

// The lead byte sets the sequence length (one below 0x80, two below 0xE0, three below 0xF0, else
// four), and its low bits start the code point. A sequence cut short by the end of the text uses
// the bytes that remain. Points above 0xFFFF become a surrogate pair: F0 9F 98 80 gives 0x1F600,
// then 0xD83D and 0xDE00. Surrogate halves written by engineString decode back to the same units.
std::u16string fromEngineString(const char* text, size_t bytes) {
  std::u16string out;
  for (size_t i = 0; i < bytes;) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t point = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (size_t k = 1; k < length && i + k < bytes; ++k)
      point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += length;
    if (point >= 0x10000) {
      out += static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(point);
    }
  }
  return out;
}

struct ScriptHost::Engine {
  // The null arguments select Duktape's default allocators, with fatal as the fatal handler.
  Engine() : context(duk_create_heap(nullptr, nullptr, nullptr, nullptr, &fatal)) {}
  ~Engine() { duk_destroy_heap(context); }

  // The value on top of the stack as a VARIANT.
  void toVariant(VARIANT& value) {
    // The value stays on the stack for the caller to pop. Undefined, and any type not listed,
    // leaves the VARIANT empty.
    VariantInit(&value);
    switch (duk_get_type(context, -1)) {
      case DUK_TYPE_NUMBER: {
        const double number = duk_get_number(context, -1);
        // Whole numbers in the 32-bit range become VT_I4 and others VT_R8. So 3 gives VT_I4 3,
        // while 2.5, 2147483648 and -0 stay doubles, -0 so that its sign survives.
        if (std::floor(number) == number && number >= -2147483648.0 && number <= 2147483647.0 &&
            !(number == 0 && std::signbit(number))) {
          value.vt = VT_I4;
          value.lVal = static_cast<LONG>(number);
        } else {
          value.vt = VT_R8;
          value.dblVal = number;
        }
        break;
      }
      case DUK_TYPE_STRING: {
        duk_size_t bytes = 0;
        const char* text = duk_get_lstring(context, -1, &bytes);
        const std::u16string units = fromEngineString(text, bytes);
        // The BSTR is newly allocated, and the VARIANT owns it.
        value.vt = VT_BSTR;
        value.bstrVal = SysAllocStringLen(units.data(), static_cast<UINT>(units.size()));
        break;
      }
      case DUK_TYPE_BOOLEAN:
        value.vt = VT_BOOL;
        value.boolVal = duk_get_boolean(context, -1) ? VARIANT_TRUE : VARIANT_FALSE;
        break;
      case DUK_TYPE_NULL: value.vt = VT_NULL; break;
      case DUK_TYPE_OBJECT:
      case DUK_TYPE_BUFFER:
      case DUK_TYPE_POINTER:
      case DUK_TYPE_LIGHTFUNC:
        // Engine objects and functions are not exposed: the caller gets a new PlainObject with no
        // members.
        value.vt = VT_DISPATCH;
        value.pdispVal = new PlainObject;
        break;
      default: break;  // undefined
    }
  }

  // Pushes one engine value for the VARIANT. A null BSTR becomes the empty string, and VT_UI4 goes
  // as a double because it can exceed the signed range. A by-reference VARIANT is unwrapped, and
  // every unlisted type, or a null reference, becomes undefined.
  void push(const VARIANT& value) {
    switch (value.vt) {
      case VT_BSTR: {
        const std::string text = engineString(
            std::u16string(value.bstrVal ? value.bstrVal : u"", value.bstrVal ? SysStringLen(value.bstrVal) : 0));
        duk_push_lstring(context, text.data(), text.size());
        break;
      }
      case VT_I2: duk_push_int(context, value.iVal); break;
      case VT_UI2: duk_push_uint(context, value.uiVal); break;
      case VT_I4: duk_push_int(context, value.lVal); break;
      case VT_INT: duk_push_int(context, value.intVal); break;
      case VT_UI4: duk_push_number(context, static_cast<double>(value.ulVal)); break;
      case VT_UINT: duk_push_uint(context, value.uintVal); break;
      case VT_R4: duk_push_number(context, value.fltVal); break;
      case VT_R8: duk_push_number(context, value.dblVal); break;
      case VT_BOOL: duk_push_boolean(context, value.boolVal != VARIANT_FALSE); break;
      case VT_NULL: duk_push_null(context); break;
      case VT_VARIANT | VT_BYREF:
        if (value.pvarVal) {
          push(*value.pvarVal);
          break;
        }
        [[fallthrough]];
      default: duk_push_undefined(context); break;
    }
  }

  duk_context* context;
  // Names handed out by GetIDsOfNames; a name's identifier is its index plus 1.
  std::vector<std::string> names;
};

namespace {

class ScriptObject : public DispatchObject<IDispatch> {
 public:
  explicit ScriptObject(std::shared_ptr<ScriptHost::Engine> engine) : engine_(std::move(engine)) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    return answer(riid, IID_IDispatch, object);
  }
  // Only page functions have identifiers.
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    if (!names || !ids) return E_POINTER;
    HRESULT result = S_OK;
    // Each name gets its own answer. A null name, or one that is not a global function, gets
    // DISPID_UNKNOWN and makes the call return DISP_E_UNKNOWNNAME, but the other names are still
    // filled in.
    for (UINT i = 0; i < count; ++i) {
      ids[i] = DISPID_UNKNOWN;
      if (!names[i]) {
        result = DISP_E_UNKNOWNNAME;
        continue;
      }
      const std::string name = engineString(names[i]);
      if (!isFunction(name)) {
        result = DISP_E_UNKNOWNNAME;
        continue;
      }
      // The list is shared by every script object of the host, so a name keeps one identifier for
      // the life of the heap: the first name asked for gets 1, and asking again gives 1 again.
      auto& known = engine_->names;
      auto found = std::find(known.begin(), known.end(), name);
      if (found == known.end()) found = known.insert(known.end(), name);
      ids[i] = static_cast<DISPID>(found - known.begin()) + 1;
    }
    return result;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO* exception, UINT*) override {
    if (result) VariantInit(result);
    // Only method calls are served. Property gets and puts, identifiers outside the list and named
    // arguments are refused.
    if (!(flags & DISPATCH_METHOD)) return DISP_E_MEMBERNOTFOUND;
    if (member < 1 || static_cast<size_t>(member) > engine_->names.size()) return DISP_E_MEMBERNOTFOUND;
    if (params && params->cNamedArgs) return E_NOTIMPL;
    duk_context* context = engine_->context;
    // The function is looked up again at call time, so one a script redefined is called in its new
    // form, and one it removed gives DISP_E_MEMBERNOTFOUND.
    duk_push_global_object(context);
    duk_get_prop_string(context, -1, engine_->names[static_cast<size_t>(member) - 1].c_str());
    if (!duk_is_callable(context, -1)) {
      duk_pop_2(context);
      return DISP_E_MEMBERNOTFOUND;
    }
    duk_dup(context, -2);  // the global object is `this`
    const UINT count = params ? params->cArgs : 0;
    // The last argument comes first in the array.
    for (UINT i = count; i > 0; --i) engine_->push(params->rgvarg[i - 1]);
    // The call replaces the function, `this` and the arguments with either the result or the
    // thrown value, leaving the global object beneath it. Each path pops both, so the stack ends
    // as it began.
    if (duk_pcall_method(context, static_cast<duk_idx_t>(count)) != DUK_EXEC_SUCCESS) {
      const std::string error = duk_safe_to_string(context, -1);
      report("script error: " + error);
      if (exception) {
        *exception = EXCEPINFO{};
        exception->scode = DISP_E_EXCEPTION;
        const std::u16string description = fromEngineString(error.data(), error.size());
        exception->bstrDescription = SysAllocStringLen(description.data(), static_cast<UINT>(description.size()));
      }
      duk_pop_2(context);
      return DISP_E_EXCEPTION;
    }
    if (result) engine_->toVariant(*result);
    duk_pop_2(context);
    return S_OK;
  }

 private:
  // Uses the same lookup and cleanup as Invoke without calling anything. It is true only when the
  // global exists and is a function.
  bool isFunction(const std::string& name) {
    duk_context* context = engine_->context;
    duk_push_global_object(context);
    const bool found = duk_get_prop_string(context, -1, name.c_str()) && duk_is_function(context, -1);
    duk_pop_2(context);
    return found;
  }

  std::shared_ptr<ScriptHost::Engine> engine_;
};

}  // namespace

ScriptHost::ScriptHost() : engine_(std::make_shared<Engine>()) {}

ScriptHost::~ScriptHost() = default;

// Evaluation leaves either the result or the error on the stack, and either one is popped. The
// result is false when the source fails to compile or throws, and the error is logged.
bool ScriptHost::run(const std::string& source) {
  duk_context* context = engine_->context;
  const bool ran = duk_peval_lstring(context, source.data(), source.size()) == 0;
  if (!ran) report(std::string("script error: ") + duk_safe_to_string(context, -1));
  duk_pop(context);
  return ran;
}

// Scripts run in document order in the one heap, so later scripts see what earlier ones defined,
// and a failing script does not stop the next. An opening tag with no '>' or a script with no
// closing tag ends the scan.
void ScriptHost::runScripts(const std::string& html) {
  const std::string lower = lowered(html);
  size_t at = lower.find("<script");
  while (at != std::string::npos) {
    const size_t open = lower.find('>', at);
    if (open == std::string::npos) return;
    const size_t close = lower.find("</script>", open);
    if (close == std::string::npos) return;
    // Scripts from elsewhere (src) are not fetched.
    if (lower.substr(at, open - at).find(" src") == std::string::npos) run(html.substr(open + 1, close - open - 1));
    at = lower.find("<script", close);
  }
}

// Each call makes a new object that shares this host's engine, so the heap stays alive while any
// script object does, even after the host is gone.
IDispatch* ScriptHost::scriptObject() { return new ScriptObject(engine_); }

}  // namespace winstub::ole
