// Whether a stream's data was decoded to its end. Poppler's decoders end quietly where their data
// runs out: a Flate stream cut inside a stored block, an LZW, ASCIIHex, ASCII85 or run-length stream
// cut anywhere decode to a shorter text without a word. Each of those filters ends its data with a
// mark of its own (the Flate stream's last block, LZW's end-of-data code, '>', '~>', run length
// 128); the data was decoded whole when each filter of the stream reached its mark.
#pragma once

#include <cstddef>
#include <string>

class Dict;
class Stream;

namespace hostsim {

// Reads the encoded data under each filter of `stream` (poppler's decoding stream, the one whose
// output is the data), at most `bound` bytes a filter, and says why the data was not decoded whole:
// "" when every filter reached its end-of-data mark; else "its FlateDecode data ends early", "its
// LZWDecode data is damaged", "it is encoded with DCTDecode, which holds no content", ...
// `dictionary` is the stream's own (for LZWDecode's EarlyChange). The streams are left closed.
std::string unfinishedDecode(Stream& stream, Dict* dictionary, size_t bound);

}  // namespace hostsim
