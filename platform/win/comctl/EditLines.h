// The lines a multi-line edit control shows: its text broken at each CR LF and, unless it scrolls
// sideways, wrapped after spaces (inside a word only when the word alone is too wide) to fit the
// text area's width.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace winstub::comctl {

// Units [start, end) of the text; the line break after `end` is not part of the line.
struct EditLine {
  size_t start;
  size_t end;
};

// The pixels `count` units of the text from `start` take.
using EditMeasure = std::function<int(size_t start, size_t count)>;

// At least one line, also for an empty text. `width` <= 0 or `wrap` false: no wrapping.
std::vector<EditLine> layoutEditLines(const std::u16string& text, int width, bool wrap, const EditMeasure& measure);
// The line showing the caret at `position`: a position where a wrapped line ends starts the next.
size_t editLineOf(const std::vector<EditLine>& lines, size_t position);

}  // namespace winstub::comctl
