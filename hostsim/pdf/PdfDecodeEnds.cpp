/*
 * Checks, filter by filter, that a stream's encoded data reaches the end-of-data mark of its own
 * format, since poppler's decoders stop quietly where their data runs out. unfinishedDecode walks
 * the filter chain from the decoding stream down to the base stream. For each filter it reads the
 * layer beneath through Encoded, at most `bound` bytes, and runs the scanner for that filter's
 * kind. Each scanner answers kReached, kEarly or kDamaged, and the first filter that does not
 * reach its mark gives the message returned.
 */
#include "hostsim/pdf/PdfDecodeEnds.h"

#include <poppler/Object.h>
#include <poppler/Stream.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace hostsim {

namespace {

// A filter's encoded data, read from the stream under it (from its start), at most `bound` bytes.
class Encoded {
 public:
  // Resetting puts the stream beneath the filter back at its start, so a filter's data is scanned
  // whole; the destructor closes it again, which is why the streams are left closed.
  Encoded(Stream& stream, size_t bound) : stream_(stream), left_(bound) { stream_.reset(); }
  ~Encoded() { stream_.close(); }
  Encoded(const Encoded&) = delete;
  Encoded& operator=(const Encoded&) = delete;

  int next() {
    if (at_ == size_ && !fill()) return EOF;
    return buffer_[at_++];
  }
  // The bytes not yet taken, at least one; false at the end.
  bool chunk(const unsigned char*& data, size_t& size) {
    if (at_ == size_ && !fill()) return false;
    data = buffer_ + at_;
    size = size_ - at_;
    at_ = size_;
    return true;
  }

 private:
  bool fill() {
    // left_ is what remains of `bound`; once it reaches zero, fill reports the end without calling
    // the stream.
    const int wanted = static_cast<int>(std::min(sizeof buffer_, left_));
    const int count = wanted > 0 ? stream_.doGetChars(wanted, buffer_) : 0;
    if (count <= 0) return false;
    left_ -= static_cast<size_t>(count);
    at_ = 0;
    size_ = static_cast<size_t>(count);
    return true;
  }

  Stream& stream_;
  size_t left_;
  unsigned char buffer_[16384];
  size_t at_ = 0;
  size_t size_ = 0;
};

enum class End { kReached, kEarly, kDamaged };

// Deflate data after its two-byte header, to the end of its last block; the checksum after it is not
// needed (poppler does not read it either).
End flateEnd(Encoded& data) {
  // These are the two bytes of the zlib header, which is why raw inflate (negative window bits) is
  // used below.
  if (data.next() == EOF || data.next() == EOF) return End::kEarly;
  z_stream inflater{};
  if (inflateInit2(&inflater, -MAX_WBITS) != Z_OK) return End::kDamaged;
  unsigned char out[16384];
  int status = Z_OK;
  // Z_BUF_ERROR only means no progress for now; the loop ends at the stream end, on an error, or
  // when chunk has no more input, which leaves Z_OK or Z_BUF_ERROR and so kEarly.
  while (status == Z_OK || status == Z_BUF_ERROR) {
    if (inflater.avail_in == 0) {
      const unsigned char* input = nullptr;
      size_t size = 0;
      if (!data.chunk(input, size)) break;
      inflater.next_in = const_cast<Bytef*>(input);
      inflater.avail_in = static_cast<uInt>(size);
    }
    inflater.next_out = out;
    inflater.avail_out = sizeof out;
    status = inflate(&inflater, Z_NO_FLUSH);
  }
  inflateEnd(&inflater);
  if (status == Z_STREAM_END) return End::kReached;
  return status == Z_DATA_ERROR || status == Z_NEED_DICT ? End::kDamaged : End::kEarly;
}

// LZW codes to the end-of-data code 257, their width growing as poppler's decoder grows it.
End lzwEnd(Encoded& data, int early) {
  unsigned long bits = 0;
  int count = 0;
  int width = 9;
  // Codes 256 (clear) and 257 (end) are taken, so the first new entry is 258, and the first code
  // after a clear adds none. With EarlyChange 1 the width becomes 10 when next reaches 511 (511 +
  // 1 = 512); with 0 it becomes 10 at 512.
  int next = 258;
  bool first = true;
  for (;;) {
    while (count < width) {
      const int c = data.next();
      if (c == EOF) return End::kEarly;
      bits = (bits << 8) | static_cast<unsigned>(c);
      count += 8;
    }
    const int code = static_cast<int>((bits >> (count - width)) & ((1ul << width) - 1));
    count -= width;
    if (code == 256 || next >= 4097) {
      width = 9;
      next = 258;
      first = true;
      if (code == 256) continue;
    }
    if (code == 257) return End::kReached;
    // A code equal to next is allowed: it names the entry being made.
    if (code > next) return End::kDamaged;
    if (first)
      first = false;
    else
      ++next;
    if (next + early == 512)
      width = 10;
    else if (next + early == 1024)
      width = 11;
    else if (next + early == 2048)
      width = 12;
  }
}

End runLengthEnd(Encoded& data) {
  for (int length = data.next(); length != EOF; length = data.next()) {
    if (length == 128) return End::kReached;
    // A length below 128 is followed by length + 1 literal bytes, for example 3 by four; one above
    // 128 is followed by a single byte to repeat, for example 200 by one.
    for (int copied = length < 128 ? length + 1 : 1; copied > 0; --copied)
      if (data.next() == EOF) return End::kEarly;
  }
  return End::kEarly;
}

// ASCIIHex data ends at '>', ASCII85 data at "~>" (poppler ends it at the '~').
End markedEnd(Encoded& data, int mark) {
  for (int c = data.next(); c != EOF; c = data.next())
    if (c == mark) return End::kReached;
  return End::kEarly;
}

// LZWDecode's EarlyChange, 1 unless the stream's decode parameters for it say 0.
int earlyChange(Dict* dictionary) {
  if (!dictionary) return 1;
  Object filters = dictionary->lookup("Filter");
  if (filters.isNull()) filters = dictionary->lookup("F");
  Object parameters = dictionary->lookup("DecodeParms");
  if (parameters.isNull()) parameters = dictionary->lookup("DP");
  // With an array of filters, the DecodeParms entry at the LZW filter's index applies; with a
  // single filter name, the parameters are used as they stand.
  if (filters.isArray()) {
    for (int i = 0; i < filters.arrayGetLength(); ++i) {
      const Object name = filters.arrayGet(i);
      if (!name.isName("LZWDecode") && !name.isName("LZW")) continue;
      parameters = parameters.isArray() && i < parameters.arrayGetLength() ? parameters.arrayGet(i) : Object(objNull);
      break;
    }
  }
  const Object early = parameters.isDict() ? parameters.dictLookup("EarlyChange") : Object(objNull);
  return early.isInt() && early.getInt() == 0 ? 0 : 1;
}

const char* filterName(StreamKind kind) {
  switch (kind) {
    case strFlate: return "FlateDecode";
    case strLZW: return "LZWDecode";
    case strASCIIHex: return "ASCIIHexDecode";
    case strASCII85: return "ASCII85Decode";
    case strRunLength: return "RunLengthDecode";
    case strCCITTFax: return "CCITTFaxDecode";
    case strDCT: return "DCTDecode";
    case strJBIG2: return "JBIG2Decode";
    case strJPX: return "JPXDecode";
    default: return nullptr;
  }
}

}  // namespace

std::string unfinishedDecode(Stream& stream, Dict* dictionary, size_t bound) {
  // From the decoding stream down to the file's bytes, each filter over the one it reads.
  for (Stream* layer = &stream; layer && layer->getBaseStream() != layer; layer = layer->getNextStream()) {
    const StreamKind kind = layer->getKind();
    if (kind == strCrypt) continue;
    const char* name = filterName(kind);
    if (!name) return "it is encoded with a filter that cannot be read";
    Stream* under = layer->getNextStream();
    if (!under) return std::string();
    End end = End::kReached;
    {
      Encoded data(*under, bound);
      switch (kind) {
        case strFlate: end = flateEnd(data); break;
        case strLZW: end = lzwEnd(data, earlyChange(dictionary)); break;
        case strASCIIHex: end = markedEnd(data, '>'); break;
        case strASCII85: end = markedEnd(data, '~'); break;
        case strRunLength: end = runLengthEnd(data); break;
        // The image filters (CCITTFax, DCT, JBIG2, JPX) hold no content stream.
        default: return std::string("it is encoded with ") + name + ", which holds no content";
      }
    }
    if (end == End::kEarly) return std::string("its ") + name + " data ends early";
    if (end == End::kDamaged) return std::string("its ") + name + " data is damaged";
  }
  return std::string();
}

}  // namespace hostsim
