/*
 * Builds and shares preference views. Persistent type codes map to view kinds, view kinds map to
 * factories, and stored dictionaries are sorted into style kinds by the members they hold.
 * prefForType joins these steps to make a view for a value, and prefFromJSON parses text first.
 * Each PrefData points at a reference-counted record registered under its JSON node: attach
 * registers a new record, while adopt reuses one already registered under the same node. Equality
 * compares nodes, not contents.
 */
#include "core/prefs/PrefData.h"

#include <initializer_list>

#include "core/plugin/RegisteredHandle.h"
#include "core/prefs/ArrayPref.h"
#include "core/prefs/DictionaryPref.h"
#include "core/prefs/PathStylePref.h"
#include "core/prefs/ScalarPref.h"
#include "core/prefs/StylePref.h"
#include "core/prefs/ValuePref.h"
#include "core/prefs/aipPersistentData.h"
#include "core/prefs/jsonText.h"

namespace qen {
namespace core {

namespace {

// Records are registered under their node; several records over one node are usual (two views of
// one key), and the first registered is the one found.
using Registered = RegisteredHandle<__IntPrefData, json::Node*, &__IntCoreGlobals::prefRegistry, &__IntPrefData::node,
                                    Unregister::ByKey>;

struct KindRow {
  int32_t persistentCode;
  PrefType type;
};

// Persistent-value code to view kind.
const KindRow kKinds[] = {
    {plat::PersistentArrayType, ArrayPrefType},
    {plat::PersistentArtboardPointType, ArtboardPointPrefType},
    {plat::PersistentArtboardRectType, ArtboardRectPrefType},
    {plat::PersistentArtColorType, ArtColorPrefType},
    {plat::PersistentBoolType, BoolPrefType},
    {plat::PersistentColorType, ColorPrefType},
    {plat::PersistentDictionaryType, DictionaryPrefType},
    {plat::PersistentFontType, FontPrefType},
    {plat::PersistentMatrixType, TransformMatrixPrefType},
    {plat::PersistentNumberType, NumberPrefType},
    {plat::PersistentPointType, PointPrefType},
    {plat::PersistentRectType, RectPrefType},
    {plat::PersistentSizeType, SizePrefType},
    {plat::PersistentStringType, StringPrefType},
};

// Style kinds never come from here: the dictionary code gives DictionaryPrefType, and prefForType
// refines it. An unlisted code gives UnknownPrefType, which has no view row.
PrefType kindOfCode(int32_t persistentCode) {
  for (const KindRow& row : kKinds) {
    if (row.persistentCode == persistentCode) return row.type;
  }
  return UnknownPrefType;
}

// Factory for kinds whose view is just default-constructed; array and dictionary views use their
// own factories.
template <class View>
PrefData* emptyView() {
  return new View();
}

struct ViewRow {
  PrefType type;
  PrefData* (*make)();
};

// The kinds that have a view class.
const ViewRow kViews[] = {
    {ArrayPrefType, ArrayPref::__factoryView},
    {ArtboardPointPrefType, emptyView<ArtboardPointPref>},
    {ArtboardRectPrefType, emptyView<ArtboardRectPref>},
    {ArtColorPrefType, emptyView<ArtColorPref>},
    {BoolPrefType, emptyView<BoolPref>},
    {ColorPrefType, emptyView<ColorPref>},
    {DashStylePrefType, emptyView<DashStylePref>},
    {DashStyleMapPrefType, emptyView<DashStyleMapPref>},
    {DictionaryPrefType, DictionaryPref::__factoryView},
    {FillStylePrefType, emptyView<FillStylePref>},
    {FillStyleMapPrefType, emptyView<FillStyleMapPref>},
    {FontPrefType, emptyView<FontPref>},
    {NumberPrefType, emptyView<NumberPref>},
    {PathStylePrefType, emptyView<PathStylePref>},
    {PathStyleMapPrefType, emptyView<PathStyleMapPref>},
    {PointPrefType, emptyView<PointPref>},
    {RectPrefType, emptyView<RectPref>},
    {SizePrefType, emptyView<SizePref>},
    {StringPrefType, emptyView<StringPref>},
    {StrokeStylePrefType, emptyView<StrokeStylePref>},
    {StrokeStyleMapPrefType, emptyView<StrokeStyleMapPref>},
    {TransformMatrixPrefType, emptyView<TransformMatrixPref>},
};

// Null for UnknownPrefType or any kind without a row, which prefForType turns into a null view.
PrefData* emptyViewOfType(PrefType type) {
  for (const ViewRow& row : kViews) {
    if (row.type == type) return row.make();
  }
  return nullptr;
}

// ---- Recognising stored styles

// Every member is there and is not JSON null.
bool present(const json::Node* node, std::initializer_list<const char*> keys) {
  // Stops at the first missing key; a JSON null member counts as missing.
  for (const char* key : keys) {
    json::NodeHolder member(node->member(key));
    if (!member || member->type() == json::NullType) return false;
  }
  return true;
}

// A missing member hands isArtColorNode a null node.
bool artColorMember(const json::Node* node, const char* key) {
  return aip::isArtColorNode(json::NodeHolder(node->member(key)).get());
}

// The member is a plain dictionary (no stored host value) that passes the test.
bool dictionaryMember(const json::Node* node, const char* key, bool (*test)(const json::Node*)) {
  // persistentValueForNode decides the member's type. No value, or any code but the dictionary
  // code, fails before the nested test runs, and the unique_ptr deletes the temporary value.
  std::unique_ptr<plat::PersistentData> member(aip::persistentValueForNode(node->member(key)));
  if (!member || member->typeCode() != plat::PersistentDictionaryType) return false;
  return test(json::NodeHolder(member->node()).get());
}

bool isDashStyleMap(const json::Node* n) { return present(n, {"__lensKn", "__ctKn", "__offKn"}); }
bool isDashStyle(const json::Node* n) { return present(n, {"__lens", "__ct", "__off"}); }
bool isStrokeStyleMap(const json::Node* n) {
  return dictionaryMember(n, "__dashKn", isDashStyleMap) &&
         present(n, {"__colKn", "__oprntKn", "__wKn", "__capKn", "__jnKn", "__mlKn"});
}
bool isStrokeStyle(const json::Node* n) {
  return artColorMember(n, "__col") && dictionaryMember(n, "__dash", isDashStyle) &&
         present(n, {"__oprnt", "__w", "__cap", "__jn", "__ml"});
}
bool isFillStyleMap(const json::Node* n) { return present(n, {"__colKn", "__oprntKn"}); }
bool isFillStyle(const json::Node* n) { return artColorMember(n, "__col") && present(n, {"__oprnt"}); }
// A path style nests fill and stroke dictionaries, so only its own __f/__s (or __fKn/__sKn)
// members and flag keys set it apart from them.
bool isPathStyleMap(const json::Node* n) {
  return dictionaryMember(n, "__fKn", isFillStyleMap) && dictionaryMember(n, "__sKn", isStrokeStyleMap) &&
         present(n, {"__ufKn", "__usKn", "__eoKn", "__resKn"});
}
bool isPathStyle(const json::Node* n) {
  return dictionaryMember(n, "__f", isFillStyle) && dictionaryMember(n, "__s", isStrokeStyle) &&
         present(n, {"__uf", "__us", "__eo", "__res"});
}

struct StyleRow {
  bool (*test)(const json::Node*);
  PrefType type;
};

// In this order: a stroke dictionary also holds what the fill tests look for.
const StyleRow kStyles[] = {
    {isDashStyleMap, DashStyleMapPrefType},     {isDashStyle, DashStylePrefType},
    {isStrokeStyleMap, StrokeStyleMapPrefType}, {isStrokeStyle, StrokeStylePrefType},
    {isFillStyleMap, FillStyleMapPrefType},     {isFillStyle, FillStylePrefType},
    {isPathStyleMap, PathStyleMapPrefType},     {isPathStyle, PathStylePrefType},
};

}  // namespace

// Example: an object with an art colour under __col and a number under __oprnt fails both dash
// tests and both stroke tests (it has no __dash or __dashKn) and fails isFillStyleMap (it has no
// __colKn). isFillStyle then passes, giving FillStylePrefType. With __oprnt set to JSON null,
// every test fails and the object is read as DictionaryPrefType.
PrefType __dictionaryPrefType(const json::Node* dictionary) {
  if (!dictionary || dictionary->type() != json::ObjectType) return UnknownPrefType;
  for (const StyleRow& row : kStyles) {
    if (row.test(dictionary)) return row.type;
  }
  return DictionaryPrefType;
}

// ---- __IntPrefData

__IntPrefData::~__IntPrefData() {
  // The value is deleted while the record still holds its node reference, and that reference is
  // dropped last.
  delete value;  // the record owns its value
  json::releaseNode(&node);
}

// ---- PrefData

PrefData::PrefData() : data_(new __IntPrefData) {}

// Copying takes another reference to the same record through Registered::retain; the persistent
// value itself is not copied.
PrefData::PrefData(const PrefData& other) : data_(Registered::retain(other.data_)) {}

PrefData::~PrefData() { Registered::release(data_); }

PrefData& PrefData::operator=(const PrefData& other) {
  Registered::assign(data_, other.data_, &other == this);
  return *this;
}

bool PrefData::isEmpty() const { return !data_->value; }

// Identity, not content: two views over separate values with the same JSON text compare unequal.
bool PrefData::operator==(const PrefData& other) const {
  const plat::PersistentData* mine = data_->value;
  const plat::PersistentData* theirs = other.data_->value;
  if (!mine || !theirs) return !mine && !theirs;
  return json::NodeHolder(mine->node()).get() == json::NodeHolder(theirs->node()).get();
}

bool PrefData::operator!=(const PrefData& other) const { return !(*this == other); }

// Style views override this. Here the kind comes from the stored type code, so a plain dictionary
// reports DictionaryPrefType.
PrefType PrefData::dataType() const { return data_->value ? kindOfCode(data_->value->typeCode()) : UnknownPrefType; }

std::string PrefData::key() const { return data_->value ? data_->value->key() : std::string(); }

void PrefData::setKey(const std::string& key) {
  if (data_->value) data_->value->setKey(key);
}

std::string PrefData::jsonText() const {
  if (!data_->value) return std::string();
  json::NodeHolder node(data_->value->node());
  return json::toText(node.get(), false, 0);
}

// Null both for a view with no record and for an empty one.
plat::PersistentData* accessSharedData(const PrefData& view) { return view.data_ ? view.data_->value : nullptr; }

// The record keeps the reference returned by node() until its destructor drops it. A value without
// a node is stored but never registered, so adopt can never find it.
void PrefData::attach(plat::PersistentData* value) {
  if (!value) return;
  data_->node = value->node();
  data_->value = value;
  if (data_->node) Registered::add(data_, data_->node);
}

void PrefData::adopt(plat::PersistentData*& value) {
  // A null registry means the framework is not running, and the caller then keeps the value.
  if (!value || !Registered::registry()) return;
  json::NodeHolder node(value->node());
  if (!node) return;
  // Example: loading the same key twice gives two value objects over one node. The first adopt
  // attaches its value; the second finds that record, deletes its own object and nulls the
  // caller's pointer.
  __IntPrefData* found = Registered::share(node.get());
  if (!found) {
    attach(value);
    return;
  }
  // This view's previous record is released before the view switches to the found one.
  Registered::release(data_);
  if (found->value != value) {
    delete value;  // handed over, and the record holds its own
    value = nullptr;
  }
  data_ = found;
}

PrefData* prefForType(plat::PersistentData*& value) {
  if (!value) return nullptr;
  json::NodeHolder node(value->node());
  if (!node) return nullptr;
  PrefType type = kindOfCode(value->typeCode());
  if (type == DictionaryPrefType) {
    // Only aip::PersistentDictionary objects are sorted by style; any other object carrying the
    // dictionary code gets UnknownPrefType and no view.
    type = dynamic_cast<aip::PersistentDictionary*>(value) ? __dictionaryPrefType(node.get()) : UnknownPrefType;
  }
  // When no view is made, value is left untouched and stays the caller's.
  PrefData* view = emptyViewOfType(type);
  if (view) view->attach(value);
  return view;
}

std::unique_ptr<PrefData> prefFromJSON(const std::string& text) {
  // Whatever the parse yields goes to persistentValueForNode. If no view takes the result, it is
  // deleted below, so the caller only ever owns a view.
  plat::PersistentData* value = aip::persistentValueForNode(json::parse(text));
  PrefData* view = prefForType(value);
  if (!view) delete value;  // no view took it
  return std::unique_ptr<PrefData>(view);
}

}  // namespace core
}  // namespace qen
