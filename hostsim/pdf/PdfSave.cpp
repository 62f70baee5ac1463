/*
 * Loads the saving module from a shared library beside the host library, once, on the first save,
 * and hands each save to its entry point; if the load failed, every save fails with the loader's
 * message. It also builds the warning text for signatures left uncovering a saved file, and the
 * name of the temporary file a save writes.
 */
#include "hostsim/pdf/PdfSave.h"

#include "hostsim/HostLibrary.h"
#include "platform/win/SharedLibrary.h"

namespace hostsim {

namespace {

// The module that saves, beside this library (hostsim/pdfsave), and its entry point.
constexpr char kModule[] = "libhostsim_pdf_save.so";
constexpr char kEntry[] = "hostsimSavePdfDocument";

using SaveEntry = bool (*)(Host&, const HostDocument&, const std::string&, std::string*, PdfSaveResult*,
                           const PdfSaveCheck&);

struct SaveModule {
  SaveEntry save = nullptr;
  std::string error;
};

SaveModule load() {
  SaveModule module;
  const winstub::LibrarySymbol symbols[] = {{kEntry, reinterpret_cast<void**>(&module.save)}};
  module.error = winstub::loadLibrarySymbols(besideHostLibrary(kModule), symbols);
  // Any load error leaves `save` null, so later saves refuse rather than call an entry that may
  // not have resolved.
  if (!module.error.empty()) module.save = nullptr;
  return module;
}

}  // namespace

bool savePdfDocument(Host& host, const HostDocument& document, const std::string& path, std::string* error,
                     PdfSaveResult* result, const PdfSaveCheck& check) {
  // A function-local static is loaded on first use only; a failed load is kept and not retried.
  static const SaveModule module = load();
  if (!module.save) {
    if (error) *error = "PDF cannot be saved: " + module.error;
    return false;
  }
  return module.save(host, document, path, error, result, check);
}

std::string pdfSignatureWarning(const std::vector<std::string>& fields) {
  if (fields.empty()) return std::string();
  std::string names;
  for (size_t i = 0; i < fields.size(); ++i)
    names += (i == 0 ? "" : i + 1 == fields.size() ? " and " : ", ") + ("\"" + fields[i] + "\"");
  return fields.size() == 1 ? "the signature of " + names + " does not cover the mended copy"
                            : "the signatures of " + names + " do not cover the mended copy";
}

// For "out.pdf" and process 42 this gives "out.pdf.42.tmp".
std::string pdfSaveTemporary(const std::string& path, pid_t pid) { return path + "." + std::to_string(pid) + ".tmp"; }

}  // namespace hostsim
