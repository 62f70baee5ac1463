#include "hostsim/pdf/PdfOptionalContent.h"

#include <poppler/Catalog.h>
#include <poppler/OptionalContent.h>
#include <poppler/PDFDoc.h>

#include <set>

namespace hostsim {

PdfOptionalContent::PdfOptionalContent(PDFDoc& doc) : xref_(doc.getXRef()) {
  OCGs* config = doc.getOptContentConfig();
  if (!config || !config->isOk()) return;
  // The default configuration's locked groups.
  std::set<Ref> locked;
  Object catalog = xref_->getCatalog();
  if (catalog.isDict()) {
    Object properties = catalog.dictLookup("OCProperties");
    Object defaults = properties.isDict() ? properties.dictLookup("D") : Object(objNull);
    Object list = defaults.isDict() ? defaults.dictLookup("Locked") : Object(objNull);
    for (int i = 0; list.isArray() && i < list.arrayGetLength(); ++i) {
      const Object& entry = list.arrayGetNF(i);
      if (entry.isRef()) locked.insert(entry.getRef());
    }
  }
  for (const auto& [ref, group] : config->getOCGs()) {
    PdfLayerGroup layer;
    layer.name = group->getName() ? group->getName()->toStr() : std::string("Layer");
    layer.hidden = group->getState() == OptionalContentGroup::Off;
    layer.locked = locked.count(ref) > 0;
    groups_.emplace(ref, std::move(layer));
    group->setState(OptionalContentGroup::On);
  }
}

const PdfLayerGroup* PdfOptionalContent::groupByRef(const Object& reference) const {
  if (!reference.isRef()) return nullptr;
  const auto found = groups_.find(reference.getRef());
  return found == groups_.end() ? nullptr : &found->second;
}

const PdfLayerGroup* PdfOptionalContent::groupOf(const Object& entry) const {
  if (groups_.empty()) return nullptr;
  if (const PdfLayerGroup* group = groupByRef(entry)) return group;
  Object dictionary = entry.isRef() ? entry.fetch(xref_) : entry.copy();
  return dictionary.isDict() ? groupOfDictionary(dictionary.getDict()) : nullptr;
}

const PdfLayerGroup* PdfOptionalContent::groupOfDictionary(Dict* dictionary) const {
  if (groups_.empty() || !dictionary->lookup("Type").isName("OCMD")) return nullptr;
  Object members = dictionary->lookupNF("OCGs").copy();
  if (members.isArray()) {
    for (int i = 0; i < members.arrayGetLength(); ++i)
      if (const PdfLayerGroup* group = groupByRef(members.arrayGetNF(i))) return group;
    return nullptr;
  }
  return groupByRef(members);
}

}  // namespace hostsim
