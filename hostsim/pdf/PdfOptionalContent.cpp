/*
 * Builds a table of a PDF's optional content groups from poppler's configuration and answers, for
 * each /OC entry or marked-content property, which group's sub-layer holds the content and which
 * group hides it for print. The constructor records each group's default and print state, and the
 * default configuration's /Locked and /AS lists. It then switches every group on in poppler.
 * membershipOf and membershipOfDictionary judge a membership dictionary by its /VE expression
 * through expressionShows, or else by /P over /OCGs. membershipOf also caches the result and
 * leaves poppler a version of the dictionary that shows, so later lookups return the first
 * reading.
 */
#include "hostsim/pdf/PdfOptionalContent.h"

#include <poppler/Catalog.h>
#include <poppler/Dict.h>
#include <poppler/OptionalContent.h>
#include <poppler/PDFDoc.h>

#include <set>
#include <vector>

namespace hostsim {

namespace {

// The refs an array of the default configuration lists.
std::set<Ref> refsIn(const Object& list) {
  std::set<Ref> refs;
  // A list that is absent or not an array yields an empty set; direct entries are skipped, since
  // groups are keyed by Ref.
  for (int i = 0; list.isArray() && i < list.arrayGetLength(); ++i) {
    const Object& entry = list.arrayGetNF(i);
    if (entry.isRef()) refs.insert(entry.getRef());
  }
  return refs;
}

// The groups whose print state the configuration's automatic states for the Print event apply.
std::set<Ref> printEventGroups(const Object& configuration) {
  std::set<Ref> groups;
  // Without a configuration dictionary the loop stands on a null object and runs zero times.
  const Object states = configuration.isDict() ? configuration.dictLookup("AS") : Object(objNull);
  for (int i = 0; states.isArray() && i < states.arrayGetLength(); ++i) {
    const Object usage = states.arrayGet(i);
    // Only usage entries whose /Event is /Print count; View or Export entries leave print states
    // alone.
    if (!usage.isDict() || !usage.dictLookup("Event").isName("Print")) continue;
    const Object categories = usage.dictLookup("Category");
    bool print = false;
    // Print anywhere among the categories qualifies the entry, e.g. /Category [/View /Print].
    for (int c = 0; categories.isArray() && c < categories.arrayGetLength(); ++c)
      print = print || categories.arrayGet(c).isName("Print");
    if (!print) continue;
    // A group named by several Print entries is stored once, since the set drops duplicates.
    const std::set<Ref> named = refsIn(usage.dictLookup("OCGs"));
    groups.insert(named.begin(), named.end());
  }
  return groups;
}

// Caps the nesting of /VE arrays; deeper subexpressions count as showing, so an expression that
// refers back to itself cannot recurse without end.
constexpr int kDeepestExpression = 32;

}  // namespace

// When there is no usable configuration, groups_ stays empty and every membership asked of this
// object is empty.
PdfOptionalContent::PdfOptionalContent(PDFDoc& doc) : xref_(doc.getXRef()) {
  OCGs* config = doc.getOptContentConfig();
  if (!config || !config->isOk()) return;
  Object catalog = xref_->getCatalog();
  Object properties = catalog.isDict() ? catalog.dictLookup("OCProperties") : Object(objNull);
  // Each missing level gives a null object, which leaves both the locked and the printed sets
  // empty.
  Object defaults = properties.isDict() ? properties.dictLookup("D") : Object(objNull);
  const std::set<Ref> locked = refsIn(defaults.isDict() ? defaults.dictLookup("Locked") : Object(objNull));
  const std::set<Ref> printed = printEventGroups(defaults);
  for (const auto& [ref, group] : config->getOCGs()) {
    PdfLayerGroup layer;
    layer.name = group->getName() ? group->getName()->toStr() : std::string("Layer");
    layer.hidden = group->getState() == OptionalContentGroup::Off;
    // The print state overrides the default only when /AS lists the group for Print and its usage
    // sets a state; e.g. a group off by default with PrintState ON is shown only if /AS names it.
    if (printed.count(ref) && group->getPrintState() != OptionalContentGroup::ocUsageUnset)
      layer.hidden = group->getPrintState() == OptionalContentGroup::ocUsageOff;
    layer.locked = locked.count(ref) > 0;
    groups_.emplace(ref, std::move(layer));
    // The state is switched on only after it was recorded above; poppler then draws every group's
    // content, and the builder hides what this table marks off.
    group->setState(OptionalContentGroup::On);
  }
}

const PdfLayerGroup* PdfOptionalContent::groupByRef(const Object& reference) const {
  // Only a reference to a known group answers; a direct dictionary or an unknown ref gives null.
  if (!reference.isRef()) return nullptr;
  const auto found = groups_.find(reference.getRef());
  return found == groups_.end() ? nullptr : &found->second;
}

PdfMembership PdfOptionalContent::membershipOf(const Object& entry) {
  // With no groups nothing is a member, and no dictionary is touched.
  if (groups_.empty()) return PdfMembership();
  if (const PdfLayerGroup* group = groupByRef(entry))
    return PdfMembership{group, group->hidden ? group : nullptr, false};
  if (entry.isDict()) {
    Dict* dictionary = entry.getDict();
    // A direct dictionary is known by its address, kept alive by its copy in kept_; a second
    // lookup must return the first reading, not read the emptied dictionary.
    const auto known = directDictionaries_.find(dictionary);
    if (known != directDictionaries_.end()) return known->second;
    // A direct dictionary that is not an OCMD is no membership and is left as it is.
    if (!dictionary->lookup("Type").isName("OCMD")) return PdfMembership();
    const PdfMembership membership = membershipOfDictionary(dictionary);
    directDictionaries_.emplace(dictionary, membership);
    kept_.push_back(entry.copy());
    // Poppler reads membership dictionaries itself and drops what they hide: this one shows.
    for (const char* key : {"VE", "OCGs", "P"}) dictionary->remove(key);
    return membership;
  }
  if (!entry.isRef()) return PdfMembership();
  // A referenced dictionary is read once; after the replacement below, fetching it would yield the
  // empty OCMD.
  const auto known = dictionaries_.find(entry.getRef());
  if (known != dictionaries_.end()) return known->second;
  Object dictionary = entry.fetch(xref_);
  // A reference to anything but an OCMD, such as a group outside the configuration, is no
  // membership and is not replaced.
  if (!dictionary.isDict() || !dictionary.dictLookup("Type").isName("OCMD")) return PdfMembership();
  const PdfMembership membership = membershipOfDictionary(dictionary.getDict());
  dictionaries_.emplace(entry.getRef(), membership);
  // Poppler reads membership dictionaries itself and drops what they hide: it gets one that shows.
  Object shows(new Dict(xref_));
  shows.dictAdd("Type", Object(objName, "OCMD"));
  // The replacement goes under the same Ref, so later fetches of that reference get the OCMD with
  // no /VE, /OCGs or /P.
  xref_->setModifiedObject(&shows, entry.getRef());
  return membership;
}

bool PdfOptionalContent::expressionShows(const Object& expression, int depth, Reading& reading) {
  if (const PdfLayerGroup* group = groupByRef(expression)) {
    // Each slot keeps the first group that fits it; blame is set even when the whole expression
    // shows, e.g. [/Or A B] with A off and B on.
    if (!reading.first) reading.first = group;
    if (!group->hidden && !reading.firstOn) reading.firstOn = group;
    if (group->hidden && !reading.blame) reading.blame = group;
    return !group->hidden;
  }
  if (depth > kDeepestExpression) return true;
  // A reference is fetched and a direct array copied, so both are read alike.
  Object array = expression.isRef() ? expression.fetch(xref_) : expression.copy();
  // An array of fewer than two elements has no operand, and it counts as showing.
  if (!array.isArray() || array.arrayGetLength() < 2) return true;
  const Object op = array.arrayGet(0);
  // For [/Not A] with A on, blame stays null, so the caller takes the content as hidden by A being
  // on.
  if (op.isName("Not")) return !expressionShows(array.arrayGetNF(1), depth + 1, reading);
  const bool all = op.isName("And");
  if (!all && !op.isName("Or")) return true;
  // And starts from true and Or from false; e.g. And over on, off gives false. Every operand is
  // read without short-circuit, so reading sees every group.
  bool shows = all;
  for (int i = 1; i < array.arrayGetLength(); ++i) {
    const bool operand = expressionShows(array.arrayGetNF(i), depth + 1, reading);
    shows = all ? shows && operand : shows || operand;
  }
  return shows;
}

PdfMembership PdfOptionalContent::membershipOfDictionary(Dict* dictionary) {
  // An absent dictionary, or one that is not an OCMD, gives an empty membership.
  if (groups_.empty() || !dictionary || !dictionary->lookup("Type").isName("OCMD")) return PdfMembership();
  Reading reading;
  bool shows = true;
  // Hidden without a group off to blame: by a group being on.
  bool whileOn = false;
  // lookupNF keeps a reference as a reference, so expressionShows can tell a group ref from an
  // array ref.
  const Object expression = dictionary->lookupNF("VE").copy();
  if (expression.isArray() || expression.isRef()) {
    shows = expressionShows(expression, 0, reading);
    whileOn = !reading.blame;
  }
  // A /VE that met no known group, or no /VE at all, gives way to /P over /OCGs.
  if (!reading.first) {
    std::vector<const PdfLayerGroup*> members;
    const Object list = dictionary->lookupNF("OCGs").copy();
    if (list.isArray()) {
      for (int i = 0; i < list.arrayGetLength(); ++i)
        if (const PdfLayerGroup* group = groupByRef(list.arrayGetNF(i))) members.push_back(group);
    } else if (const PdfLayerGroup* group = groupByRef(list)) {
      members.push_back(group);
    }
    // Without a known group the content counts as unmarked.
    if (members.empty()) return PdfMembership();
    const Object policy = dictionary->lookup("P");
    const bool whenOff = policy.isName("AnyOff") || policy.isName("AllOff");
    // A missing or unknown /P acts as AnyOn, with both whenOff and every false.
    const bool every = policy.isName("AllOn") || policy.isName("AllOff");
    // The members whose state goes against showing; the policy asks for none of them or not all.
    std::vector<const PdfLayerGroup*> against;
    for (const PdfLayerGroup* group : members) {
      if (group->hidden != whenOff) against.push_back(group);
      if (!group->hidden && !reading.firstOn) reading.firstOn = group;
    }
    // E.g. AnyOn over A off and B on: against is {A}, 1 < 2, so the content shows. AllOn over the
    // same groups hides it, and A is blamed.
    shows = every ? against.empty() : against.size() < members.size();
    reading.first = members.front();
    reading.blame = against.empty() ? nullptr : against.front();
    // Under AnyOff or AllOff, the members that stop the content from showing are on, so it is
    // hidden by a group being on.
    whileOn = whenOff;
  }
  PdfMembership membership;
  // Content that prints never lies in the sub-layer of a group off for print.
  membership.layer = shows ? reading.firstOn : reading.first;
  if (!shows) {
    // With no group blamed (e.g. hidden by Not over a group that is on), the first group named
    // stands as the cause.
    membership.hiddenBy = reading.blame ? reading.blame : reading.first;
    membership.hiddenWhileOn = whileOn;
  }
  return membership;
}

}  // namespace hostsim
