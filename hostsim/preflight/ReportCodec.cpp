/*
 * Turns one FileReport or CheckNotice into bytes behind a 16-byte header (4 bytes of magic, a
 * 32-bit version, a 64-bit body length), and reads them back. Each record's members are listed
 * once in a `fields` template. Writer and Reader both walk that list through their `item`
 * overloads, so the write order and the read order cannot drift apart. Notices come first in the
 * same byte stream, so `takeNotices` strips them before `decodeReport` reads what is left. Reader
 * throws std::runtime_error on any count or length past the bytes it has, and both entry points
 * catch that.
 */
#include "hostsim/preflight/ReportCodec.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace hostsim {
namespace preflight {

namespace {

// The two magics tell a report from a notice sharing one stream; `takeNotices` stops at the first
// header that is not kNoticeMagic.
constexpr char kMagic[4] = {'P', 'F', 'R', 'T'};
constexpr char kNoticeMagic[4] = {'P', 'F', 'N', 'T'};
// Both ends must agree on this; any other version is refused by `decodeReport` and ends
// `takeNotices`.
constexpr std::uint32_t kVersion = 1;
// The magic, the version and the length of the fields.
constexpr size_t kHeaderSize = sizeof kMagic + sizeof(std::uint32_t) + sizeof(std::uint64_t);

// Each record's fields in the order they travel: the one list both directions use.
template <class Io>
void fields(Io& io, HitPaint& paint) {
  // Adding, dropping or reordering a line here changes writing and reading together, since both
  // directions walk this same list.
  io.item(paint.side);
  io.item(paint.space);
  io.item(paint.values);
  io.item(paint.base);
  io.item(paint.colorants);
  io.item(paint.spot);
  io.item(paint.color);
  io.item(paint.knocksOut);
  io.item(paint.run);
  io.item(paint.runText);
}
template <class Io>
void fields(Io& io, Hit& hit) {
  io.item(hit.number);
  io.item(hit.page);
  io.item(hit.name);
  io.item(hit.kind);
  io.item(hit.paints);
  io.item(hit.overprintMode);
  io.item(hit.box);
  io.item(hit.hidden);
}
template <class Io>
void fields(Io& io, PageSize& size) {
  io.item(size.width);
  io.item(size.height);
  io.item(size.pages);
}
template <class Io>
void fields(Io& io, MendReport::Mended& mended) {
  io.item(mended.hit);
  io.item(mended.sides);
}
template <class Io>
void fields(Io& io, MendReport& mend) {
  io.item(mend.hits);
  io.item(mend.file);
  io.item(mend.error);
  io.item(mend.replaced);
  io.item(mend.pictures);
  io.item(mend.signatures);
}
template <class Io>
void fields(Io& io, FileReport& report) {
  io.item(report.file);
  io.item(report.outcome);
  io.item(report.message);
  io.item(report.pages);
  io.item(report.objects);
  io.item(report.readInPart);
  io.item(report.leftOut);
  io.item(report.seconds);
  io.item(report.pageSizes);
  io.item(report.inks);
  io.item(report.hits);
  io.item(report.hitsNotListed);
  io.item(report.pictures);
  // An optional travels as a 0/1 byte, followed by the MendReport only when the byte is 1.
  io.item(report.mend);
  io.item(report.pictureFailures);
}
template <class Io>
void fields(Io& io, CheckNotice& notice) {
  io.item(notice.picture);
  io.item(notice.mend);
  // `wide` writes the 64-bit value directly, so these fields do not depend on which `item`
  // overload a std::uint64_t would pick.
  io.wide(notice.device);
  io.wide(notice.inode);
}

// Writes into `bytes` past its first `at` bytes, growing it as it goes; `finish` cuts it to what
// was written.
class Writer {
 public:
  // The first `at` bytes are left for the header, which `encoded` fills in once the length is
  // known.
  Writer(std::string& bytes, size_t at) : bytes_(bytes), size_(at) {}

  template <class T>
  void number(T value) {
    raw(&value, sizeof value);
  }
  void raw(const void* data, size_t size) {
    // When the room left is short, the buffer grows to twice its size or to just enough, whichever
    // is larger. Example: size 200, 196 written, raw of 8 needs 204, so it grows to 400. `size_`
    // never passes bytes_.size().
    if (bytes_.size() - size_ < size) bytes_.resize(std::max(bytes_.size() * 2, size_ + size));
    std::memcpy(&bytes_[size_], data, size);
    size_ += size;
  }
  // Drops the slack that doubling left past the last byte written.
  void finish() { bytes_.resize(size_); }
  // Each kind has a fixed width on the wire: int as 32 bits, size_t as 64, bool and FileOutcome as
  // one byte.
  void item(int value) { number<std::int32_t>(value); }
  void item(double value) { number(value); }
  void item(size_t value) { number<std::uint64_t>(value); }
  void item(bool value) { number<std::uint8_t>(value ? 1 : 0); }
  void wide(std::uint64_t value) { number(value); }
  void item(FileOutcome value) { number<std::uint8_t>(static_cast<std::uint8_t>(value)); }
  void item(const std::string& text) {
    // A text is its 32-bit byte count followed by its bytes, with no terminator; a list is its
    // 32-bit count followed by its elements.
    number<std::uint32_t>(static_cast<std::uint32_t>(text.size()));
    raw(text.data(), text.size());
  }
  template <class T>
  void item(const std::vector<T>& list) {
    number<std::uint32_t>(static_cast<std::uint32_t>(list.size()));
    for (const T& element : list) item(element);
  }
  template <class T>
  void item(const std::optional<T>& value) {
    item(value.has_value());
    if (value) item(*value);
  }
  // The field lists take their records as they read them; writing leaves them as they are.
  template <class T>
  void item(const T& record) {
    // `fields` takes a non-const record so that Reader can fill it, but Writer only reads from it.
    fields(*this, const_cast<T&>(record));
  }

 private:
  std::string& bytes_;
  size_t size_;
};

class Reader {
 public:
  Reader(const char* at, const char* end) : at_(at), end_(end) {}

  size_t left() const { return static_cast<size_t>(end_ - at_); }
  template <class T>
  T number() {
    T value;
    // Every read goes through here, so any field cut short throws instead of reading past `end_`.
    if (left() < sizeof value) throw std::runtime_error("it ends in the middle of a field");
    std::memcpy(&value, at_, sizeof value);
    at_ += sizeof value;
    return value;
  }
  void item(int& value) { value = number<std::int32_t>(); }
  void item(double& value) { value = number<double>(); }
  void item(size_t& value) { value = static_cast<size_t>(number<std::uint64_t>()); }
  void wide(std::uint64_t& value) { value = number<std::uint64_t>(); }
  void item(bool& value) {
    const std::uint8_t byte = number<std::uint8_t>();
    // Any byte other than 0 or 1 marks the report as corrupt.
    if (byte > 1) throw std::runtime_error("a yes or no that is neither");
    value = byte == 1;
  }
  void item(FileOutcome& value) {
    const std::uint8_t byte = number<std::uint8_t>();
    // The enum's values run from 0 (Hits) to Skipped, so any larger byte is refused.
    if (byte > static_cast<std::uint8_t>(FileOutcome::Skipped)) throw std::runtime_error("an unknown result");
    value = static_cast<FileOutcome>(byte);
  }
  void item(std::string& text) {
    const std::uint32_t size = number<std::uint32_t>();
    if (size > left()) throw std::runtime_error("a text runs past its end");
    text = std::string(at_, size);
    at_ += size;
  }
  // Room is made ahead for no more elements than would take the bytes there are, so that a corrupt
  // count takes no more memory than the report; the rest are added as they are read.
  template <class T>
  void item(std::vector<T>& list) {
    const std::uint32_t size = number<std::uint32_t>();
    // Every element takes at least one byte, so a count larger than the bytes left cannot be
    // right. Example: a count of 1,000,000 doubles with 800 bytes left reserves only 100.
    if (size > left()) throw std::runtime_error("a list runs past its end");
    list.clear();
    list.reserve(std::min<size_t>(size, left() / sizeof(T)));
    for (std::uint32_t i = 0; i < size; ++i) {
      list.emplace_back();
      item(list.back());
    }
  }
  template <class T>
  void item(std::optional<T>& value) {
    bool present = false;
    item(present);
    if (!present) {
      value.reset();
      return;
    }
    // The value is read into a local first, so a throw partway through leaves `value` as it was.
    T read;
    item(read);
    value = std::move(read);
  }
  template <class T>
  void item(T& record) {
    fields(*this, record);
  }

 private:
  const char* at_;
  const char* end_;
};

// `record` behind a header with `magic`, the version and its length.
template <class T>
std::string encoded(const char (&magic)[4], const T& record, size_t expected) {
  // The buffer is sized ahead for the header and a guess at the body; Writer grows it when the
  // guess is short.
  std::string bytes(kHeaderSize + expected, '\0');
  Writer writer(bytes, kHeaderSize);
  writer.item(record);
  writer.finish();
  // The header is written last, because the length is known only after the fields are written and
  // the buffer trimmed.
  std::memcpy(&bytes[0], magic, sizeof magic);
  const std::uint32_t version = kVersion;
  std::memcpy(&bytes[sizeof magic], &version, sizeof version);
  const std::uint64_t length = bytes.size() - kHeaderSize;
  std::memcpy(&bytes[sizeof magic + sizeof version], &length, sizeof length);
  return bytes;
}

}  // namespace

// The estimate of 256 bytes plus 192 per hit only sets the starting room.
std::string encodeReport(const FileReport& report) { return encoded(kMagic, report, 256 + report.hits.size() * 192); }

std::string encodeNotice(const CheckNotice& notice) { return encoded(kNoticeMagic, notice, 256); }

std::string takeNotices(const std::string& bytes, std::vector<CheckNotice>& notices) {
  size_t at = 0;
  // The loop ends at the first header shorter than 16 bytes or not a notice's. The bytes from
  // there on are returned as they stand, so a notice cut short stays with the rest.
  while (bytes.size() - at >= kHeaderSize && std::memcmp(bytes.data() + at, kNoticeMagic, sizeof kNoticeMagic) == 0) {
    std::uint32_t version = 0;
    std::uint64_t length = 0;
    std::memcpy(&version, bytes.data() + at + sizeof kNoticeMagic, sizeof version);
    std::memcpy(&length, bytes.data() + at + sizeof kNoticeMagic + sizeof version, sizeof length);
    // The subtraction cannot wrap, because the loop condition already ensured at least kHeaderSize
    // bytes from `at`.
    if (version != kVersion || length > bytes.size() - at - kHeaderSize) break;
    const char* const start = bytes.data() + at + kHeaderSize;
    try {
      Reader reader(start, start + length);
      CheckNotice notice;
      reader.item(notice);
      // A body with bytes left over is treated like a corrupt one, and the loop stops before it.
      if (reader.left() != 0) break;
      notices.push_back(std::move(notice));
    } catch (const std::exception&) {
      break;
    }
    at += kHeaderSize + length;
  }
  return bytes.substr(at);
}

bool decodeReport(const std::string& bytes, FileReport& report, std::string& why) {
  try {
    Reader header(bytes.data(), bytes.data() + bytes.size());
    if (bytes.size() < kHeaderSize) throw std::runtime_error("it is shorter than its header");
    if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) throw std::runtime_error("it is no report");
    // This skips the magic, which was already compared against the raw bytes.
    header.number<std::uint32_t>();
    const std::uint32_t version = header.number<std::uint32_t>();
    if (version != kVersion)
      throw std::runtime_error("its version is " + std::to_string(version) + ", not " + std::to_string(kVersion));
    const std::uint64_t length = header.number<std::uint64_t>();
    // The length must match the bytes after the header exactly, so both trailing bytes and a short
    // body are refused.
    if (length != header.left())
      throw std::runtime_error("it holds " + std::to_string(header.left()) + " bytes after its header, not " +
                               std::to_string(length));
    // Decoding goes into a local, so `report` changes only when the whole decode succeeds.
    Reader reader(bytes.data() + kHeaderSize, bytes.data() + bytes.size());
    FileReport read;
    reader.item(read);
    if (reader.left() != 0) throw std::runtime_error("its fields end before its length");
    report = std::move(read);
    return true;
  } catch (const std::exception& error) {
    why = error.what();
    return false;
  }
}

}  // namespace preflight
}  // namespace hostsim
