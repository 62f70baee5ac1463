/*
 * Splits a text into display lines: first at each CR LF, then, when wrapping is on with a positive
 * width, each non-empty hard line into pieces that fit, found by measuring ever longer prefixes
 * through the caller's measure function. editLineOf maps a caret position back to one of those
 * lines by scanning from the first.
 */
#include "platform/win/comctl/EditLines.h"

namespace winstub::comctl {

namespace {

bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Wraps the units [start, end) of one hard line into `lines`.
void wrapLine(const std::u16string& text, size_t start, size_t end, int width, const EditMeasure& measure,
              std::vector<EditLine>& lines) {
  size_t from = start;
  while (true) {
    size_t breakAfterSpace = from;  // the position after the last space that fits
    size_t at = from;
    while (at < end) {
      size_t next = at + 1;
      while (next < end && isLowSurrogate(text[next])) ++next;
      // A piece of a single unit is never measured, so the first unit of a line is always taken
      // even when it alone is wider than the width, and every pass moves forward.
      if (next - from > 1 && measure(from, next - from) > width) break;
      if (text[at] == u' ') breakAfterSpace = next;
      at = next;
    }
    if (at >= end) {
      lines.push_back(EditLine{from, end});
      return;
    }
    // Cut after the last space that fits, else before the first unit that did not fit, else after
    // one unit. Example: "ab cd" where "ab c" is too wide gives [0,3) "ab " and [3,5) "cd"; the
    // space stays on the first line.
    const size_t cut = breakAfterSpace > from ? breakAfterSpace : (at > from ? at : at + 1);
    lines.push_back(EditLine{from, cut});
    from = cut;
  }
}

}  // namespace

std::vector<EditLine> layoutEditLines(const std::u16string& text, int width, bool wrap, const EditMeasure& measure) {
  std::vector<EditLine> lines;
  size_t start = 0;
  while (true) {
    const size_t found = text.find(u"\r\n", start);
    const size_t end = found == std::u16string::npos ? text.size() : found;
    if (wrap && width > 0 && end > start)
      wrapLine(text, start, end, width, measure, lines);
    else
      lines.push_back(EditLine{start, end});
    if (found == std::u16string::npos) return lines;
    start = found + 2;
  }
}

size_t editLineOf(const std::vector<EditLine>& lines, size_t position) {
  size_t line = 0;
  while (line + 1 < lines.size() && lines[line + 1].start <= position) ++line;
  return line;
}

}  // namespace winstub::comctl
