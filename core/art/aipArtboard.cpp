#include "core/art/aipArtboard.h"

#include "core/art/aipDocumentState.h"
#include "core/host/HostString.h"
#include "core/host/SuitePointers.h"

namespace qen {
namespace aip {

namespace {

// The properties of the artboard at one index: initialised, filled from a fresh list (released at
// once) and always disposed of with the holder.
class ArtboardProperties {
 public:
  ArtboardProperties(const AIArtboardSuite& suite, int32_t index) : suite_(suite) {
    const ArtboardList list;
    if (suite.InitArtboardProperties(&properties_) != kHostNoErr) return;
    filled_ = list.get() && suite.GetArtboardProperties(list.get(), index, properties_) == kHostNoErr;
  }
  ~ArtboardProperties() { suite_.DisposeArtboardProperties(properties_); }
  ArtboardProperties(const ArtboardProperties&) = delete;
  ArtboardProperties& operator=(const ArtboardProperties&) = delete;

  // Null unless the host filled it.
  HostArtboardProperties filled() const { return filled_ ? properties_ : nullptr; }

 private:
  const AIArtboardSuite& suite_;
  HostArtboardProperties properties_ = nullptr;
  bool filled_ = false;
};

// What `read` makes of the artboard's properties, or `neutral` when there are none or it fails.
template <class Value, class Read>
Value readProperties(int32_t index, Value neutral, Read read) {
  const AIArtboardSuite* suite = hostSuite<AIArtboardSuite>();
  if (!suite) return neutral;
  const ArtboardProperties properties(*suite, index);
  Value value = neutral;
  if (!properties.filled() || !read(*suite, properties.filled(), value)) return neutral;
  return value;
}

}  // namespace

ArtboardList::ArtboardList() {
  const AIArtboardSuite* suite = hostSuite<AIArtboardSuite>();
  if (suite && suite->GetArtboardList(&list_) != kHostNoErr) list_ = nullptr;
}

ArtboardList::~ArtboardList() {
  if (list_) hostSuite<AIArtboardSuite>()->ReleaseArtboardList(list_);
}

bool ArtboardList::count(int32_t& out) const {
  int32_t count = 0;
  if (!list_ || hostSuite<AIArtboardSuite>()->CountArtboards(list_, &count) != kHostNoErr) return false;
  out = count;
  return true;
}

bool ArtboardList::activeIndex(int32_t& out) const {
  int32_t index = 0;
  if (!list_ || hostSuite<AIArtboardSuite>()->GetActiveArtboardIndex(list_, &index) != kHostNoErr) return false;
  out = index;
  return true;
}

Artboard::Artboard(int32_t index) : index_(index) {}

Artboard::~Artboard() = default;

int32_t Artboard::index() const { return index_; }

ArtboardRect Artboard::bounds() const {
  return readProperties(index_, ArtboardRect(), [](const AIArtboardSuite& suite, HostArtboardProperties properties,
                                                   ArtboardRect& bounds) {
    HostRealRect position{0.0, 0.0, 0.0, 0.0};
    if (suite.GetPosition(properties, &position) != kHostNoErr) return false;
    const double scale = currentDocumentScale();
    bounds.setFromHostRealRect(HostRealRect{position.left * scale, position.top * scale, position.right * scale,
                                            position.bottom * scale});
    return true;
  });
}

ArtboardPoint Artboard::rulerOrigin() const {
  return readProperties(index_, ArtboardPoint(), [](const AIArtboardSuite& suite, HostArtboardProperties properties,
                                                    ArtboardPoint& origin) {
    HostRealPoint point{0.0, 0.0};
    if (suite.GetRulerOrigin(properties, &point) != kHostNoErr) return false;
    const double scale = currentDocumentScale();
    origin = ArtboardPoint(point.h * scale, point.v * scale);
    return true;
  });
}

std::string Artboard::name() const {
  return readProperties(index_, std::string(), [](const AIArtboardSuite& suite, HostArtboardProperties properties,
                                                  std::string& name) {
    HostString text = HostString::fromBytes("", 0);
    if (suite.GetName(properties, text.handle()) != kHostNoErr) return false;
    name = hostStringToUtf8(text);
    return true;
  });
}

}  // namespace aip
}  // namespace qen
