// Saves a document opened from a PDF back as PDF: the original file, read and written by qpdf, with
// only the overprints the host changed written into it. Everything else (content, fonts, images,
// metadata, output intents, structure, annotations, encryption) stays as the file has it.
//
// Each changed art's painting operator is bracketed by two ExtGStates: one just before its path's
// construction (or its text-showing operator, inside BT ... ET) that sets the overprints the art has
// now, and one just after the operator that sets back those the file had there. A form drawn where
// art changed is copied for that drawing, and the content that draws it names the copy.
//
// The save refuses, naming the art, when the import could not tell an art's painting operator for
// certain or a content stream no longer reads as the import read it, and refuses when the file's
// bytes changed after it was opened, when the import read its content only in part, and when its
// encryption's permissions or its certification (DocMDP, permission 1) forbid changes. The file is
// written whole, so a signature it holds no longer covers it: the result names those.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace hostsim {

class Host;
struct HostDocument;

// What the save wrote.
struct PdfSaveResult {
  int changedArt = 0;
  int changedStreams = 0;
  int copiedForms = 0;
  // The signature fields whose signature does not cover the file written (each that holds one).
  std::vector<std::string> signatures;
};

// The warning for signature fields a save left uncovering its file: "" for none.
std::string pdfSignatureWarning(const std::vector<std::string>& fields);

// Reads the written file, under the name it has until it takes the place of the one it is saved as:
// "" to keep it, or why it is not kept.
using PdfSaveCheck = std::function<std::string(const std::string& written)>;

// Writes `document` to `path` through a temporary file, synced, then renamed over it; false with
// `error` naming what cannot be saved (then nothing is written). With a `check`, the temporary file
// takes `path`'s place only when the check keeps it; else it is removed, `path` left as it was, and
// `error` is what the check said. `result` is filled before the check runs.
bool savePdfDocument(Host& host, const HostDocument& document, const std::string& path, std::string* error,
                     PdfSaveResult* result = nullptr, const PdfSaveCheck& check = PdfSaveCheck());

// The temporary file process `pid` writes while it saves `path`: what it leaves should it be killed
// during the save.
std::string pdfSaveTemporary(const std::string& path, pid_t pid);

}  // namespace hostsim
