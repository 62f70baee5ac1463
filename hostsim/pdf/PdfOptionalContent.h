// The optional content groups of a PDF (its layers) and what they make of the content they mark, as
// printed: each group becomes a sub-layer of the page's layer, named by the group's name, hidden
// when the group is off for print and locked when the default configuration locks it. Content
// hidden for print is imported as hidden art with its cause, not dropped: poppler is made to hand
// over everything (every group turned on, and each membership dictionary it would read, given by
// reference or written directly where it is used, made one that shows). Content that prints lies in
// the sub-layer of a group on for print, or in the page's own layer when every group it names is off.
//
// A group is off for print when the default configuration has it off, unless the configuration's
// automatic states for the Print event (/AS, category /Print) name it and its usage dictionary's
// /Print /PrintState says otherwise. A membership dictionary shows its content by its /VE
// expression, else by its /P policy over its /OCGs (AnyOn when none is given), a single group's as
// an array's.
#pragma once

#include <poppler/Object.h>

#include <string>
#include <unordered_map>
#include <vector>

class PDFDoc;
class XRef;

namespace hostsim {

struct PdfLayerGroup {
  std::string name;
  bool hidden = false;  // off for print
  bool locked = false;
};

// What an /OC entry or a marked-content property makes of the content it marks: the group whose
// sub-layer holds it (none: the page's layer), and when it does not print, the group whose state
// hides it and whether that group hides it by being on.
struct PdfMembership {
  const PdfLayerGroup* layer = nullptr;
  const PdfLayerGroup* hiddenBy = nullptr;
  bool hiddenWhileOn = false;
};

class PdfOptionalContent {
 public:
  // Reads the groups with their print states, then turns every group on.
  explicit PdfOptionalContent(PDFDoc& doc);

  bool any() const { return !groups_.empty(); }
  // What an /OC entry or a marked-content property (a group or a membership dictionary, direct or
  // by reference) makes of its content; empty for none. A membership dictionary is read once and
  // then made, for poppler, one that shows: by reference, replaced in the document; written
  // directly, emptied where it stands (whoever holds it keeps it for poppler to read).
  PdfMembership membershipOf(const Object& entry);
  // The same for a marked-content property given as a dictionary, read as it stands.
  PdfMembership membershipOfDictionary(Dict* dictionary);

 private:
  // The groups an expression names as it is read: the first, the first on for print, and the
  // first whose state hides the content.
  struct Reading {
    const PdfLayerGroup* first = nullptr;
    const PdfLayerGroup* firstOn = nullptr;
    const PdfLayerGroup* blame = nullptr;
  };
  const PdfLayerGroup* groupByRef(const Object& reference) const;
  // Whether a visibility expression shows its content.
  bool expressionShows(const Object& expression, int depth, Reading& reading);

  XRef* xref_ = nullptr;
  std::unordered_map<Ref, PdfLayerGroup> groups_;
  std::unordered_map<Ref, PdfMembership> dictionaries_;
  // Membership dictionaries written directly, as read before they were emptied; each kept alive, so
  // that its address names it.
  std::unordered_map<const Dict*, PdfMembership> directDictionaries_;
  std::vector<Object> kept_;
};

}  // namespace hostsim
