// The optional content groups of a PDF (its layers): each becomes a sub-layer of the page's layer,
// named by the group's name, hidden when the document's default configuration has the group off and
// locked when it locks it. Every group is turned on before the pages are interpreted, so that
// poppler hands over the content of hidden groups too.
#pragma once

#include <poppler/Object.h>

#include <string>
#include <unordered_map>

class PDFDoc;
class XRef;

namespace hostsim {

struct PdfLayerGroup {
  std::string name;
  bool hidden = false;
  bool locked = false;
};

class PdfOptionalContent {
 public:
  // Reads the groups with their default states, then turns every group on.
  explicit PdfOptionalContent(PDFDoc& doc);

  // The group an /OC entry or a marked-content property names: a group, or the first group of a
  // membership dictionary; null for none.
  const PdfLayerGroup* groupOf(const Object& entry) const;
  // The same for a marked-content property given as a dictionary.
  const PdfLayerGroup* groupOfDictionary(Dict* dictionary) const;

 private:
  const PdfLayerGroup* groupByRef(const Object& reference) const;

  XRef* xref_ = nullptr;
  std::unordered_map<Ref, PdfLayerGroup> groups_;
};

}  // namespace hostsim
