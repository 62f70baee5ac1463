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
// bytes changed after it was opened.
#pragma once

#include <sys/types.h>

#include <string>

namespace hostsim {

class Host;
struct HostDocument;

// What the save wrote.
struct PdfSaveResult {
  int changedArt = 0;
  int changedStreams = 0;
  int copiedForms = 0;
};

// Writes `document` to `path` through a temporary file, synced, then renamed over it; false with
// `error` naming what cannot be saved (then nothing is written).
bool savePdfDocument(Host& host, const HostDocument& document, const std::string& path, std::string* error,
                     PdfSaveResult* result = nullptr);

// The temporary file process `pid` writes while it saves `path`: what it leaves should it be killed
// during the save.
std::string pdfSaveTemporary(const std::string& path, pid_t pid);

}  // namespace hostsim
