// Colours as the text a colour well drags and accepts, for other widgets and programs:
// "Gray(50%)", "RGB(255,0,0)", "CMYK(0%,50%,100%,0%)", "Lab(5000,-1280,640)" (L × 100, a × 128,
// b × 128), "HSB(180°,100%,100%)" and "None"; custom colours as their process channels. And the
// colour the host's picker hands back, as a well stores it.
#pragma once

#include <memory>
#include <string>

#include "core/art/aipArtColor.h"

namespace qen {
namespace pui {

// The drag text of a colour (UTF-8); false for a colour without one (pattern, gradient).
bool colorDragText(const aip::ArtColor& color, std::string& text);
// The colour a drag text names; null for a text that is not a colour. Matching is case-sensitive, a
// number is an optional '-' and a run of digits (empty: 0; long runs saturate), each channel is
// clamped to its range, and whatever follows the closing parenthesis (or "None") is ignored.
std::unique_ptr<aip::ArtColor> colorFromDragText(const std::string& text);

// The record the host's picker opens on: gray, Lab and HSB colours as RGB.
HostArtColor pickerStartColor(const aip::ArtColor& color);
// The colour a picker's answer gives a well: near-neutral process colours become gray, every colour
// its process equivalent of its own kind; null for the kinds a well leaves as they are (none,
// pattern, gradient).
std::unique_ptr<aip::ArtColor> pickedColor(const HostArtColor& answer);

}  // namespace pui
}  // namespace qen
