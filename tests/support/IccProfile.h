// Tiny ICC profiles (version 2) for test PDFs: a gray and an RGB display profile (identity curves,
// sRGB primaries) and a CMYK printer profile (2-point tables to and from Lab). Valid for a colour
// management module, crude as colour: they let a test paint in ICCBased spaces of 1, 3 and 4
// components.
#pragma once

#include <string>

namespace testicc {

std::string grayProfile();
std::string rgbProfile();
std::string cmykProfile();

// `bytes` as hexadecimal text, for a stream with /Filter /ASCIIHexDecode ('>' ends it).
std::string hexText(const std::string& bytes);

}  // namespace testicc
