// The script engine of a browser document: the page's <script> elements run in one duktape heap, and
// the document's script object reaches the page's global functions through IDispatch. Names are
// looked up with GetIDsOfNames (a function the page defines, else DISP_E_UNKNOWNNAME) and called
// with Invoke as methods; arguments and results are VARIANTs typed as the system control types
// them: a whole number within 32 bits is VT_I4, any other number VT_R8, a string VT_BSTR, a boolean
// VT_BOOL, undefined VT_EMPTY, null VT_NULL and an object VT_DISPATCH. A function that throws makes
// Invoke fail with DISP_E_EXCEPTION.
#pragma once

#include <memory>
#include <string>

#include "platform/win/ole/OleAuto.h"

namespace winstub::ole {

class ScriptHost {
 public:
  ScriptHost();
  ~ScriptHost();
  ScriptHost(const ScriptHost&) = delete;
  ScriptHost& operator=(const ScriptHost&) = delete;

  // Runs the code of every <script> element of the markup (UTF-8), in order. A script that fails
  // is reported to the debugger output; the others still run.
  void runScripts(const std::string& html);
  // Runs one script; false (with the error in the debugger output) when it fails.
  bool run(const std::string& source);

  // The script object: a new reference to an IDispatch that shares this engine.
  IDispatch* scriptObject();

  struct Engine;

 private:
  std::shared_ptr<Engine> engine_;
};

// Converts between UTF-16 and the engine's strings (CESU-8: a surrogate is encoded on its own).
std::string engineString(const std::u16string& text);
std::u16string fromEngineString(const char* text, size_t bytes);

}  // namespace winstub::ole
