/*
 * Turns page markup into what the browser control shows, and finds the markup for a URL.
 * layOutPage reads the body background from <style> rules and cuts out each top-level <svg> with
 * the size of its box. pageText strips the rest down to plain lines, and paintPage draws that
 * layout with cairo, librsvg and Pango. loadPage looks in the registered pages first, under a
 * lock, then decodes "about:", "data:" and "file:" URLs itself. All parsing is regular expressions
 * and string search over the raw text, with no document tree.
 */
#include "platform/win/ole/BrowserPage.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <regex>
#include <sstream>

#include "platform/win/WinDebug.h"
#include "platform/win/gdi/GdiPango.h"
#include "platform/win/ole/Browser.h"
#include "platform/win/ole/SvgLibrary.h"

namespace winstub::ole {
namespace {

// The number of pixels a CSS or attribute length names, or -1 when it is not in pixels.
double pixels(const std::string& text) {
  // Only a bare number with an optional "px" counts: "12.5px" gives 12.5, while "50%", "auto" or
  // an empty string give -1.
  static const std::regex length(R"(^\s*([0-9]+(?:\.[0-9]+)?)\s*(px)?\s*$)");
  std::smatch match;
  return std::regex_match(text, match, length) ? std::atof(match[1].str().c_str()) : -1;
}

// Returns the value of `property` in a declaration list, or empty when it is absent. The name must
// start the text or follow ';' or whitespace, so asking for "width" does not match "max-width:
// 10px". The value runs to the next ';' or quote and keeps trailing spaces, which pixels
// tolerates.
std::string cssValue(const std::string& style, const std::string& property) {
  const std::regex declaration("(?:^|[;\\s])" + property + R"(\s*:\s*([^;"]*))", std::regex::icase);
  std::smatch match;
  return std::regex_search(style, match, declaration) ? match[1].str() : std::string();
}

// Returns the quoted value of attribute `name` in an opening tag, or empty when it is absent or
// unquoted. The required leading whitespace keeps "width" from matching inside "stroke-width".
std::string attribute(const std::string& tag, const std::string& name) {
  const std::regex value("\\s" + name + R"(\s*=\s*["']([^"']*)["'])", std::regex::icase);
  std::smatch match;
  return std::regex_search(tag, match, value) ? match[1].str() : std::string();
}

// Every body rule of every <style> element is read in order, and the last colour given wins. rgb()
// channels are clamped to 255, so rgb(10, 20, 300) gives 0x0A14FF. Only six-digit hex is read, so
// "#fff" or a colour name leaves the earlier value.
unsigned parseBackground(const std::string& html) {
  static const std::regex style(R"(<style[^>]*>([\s\S]*?)</style>)", std::regex::icase);
  static const std::regex body(R"((?:^|[\s}])body\s*\{([^}]*)\})", std::regex::icase);
  static const std::regex rgb(R"(^\s*rgb\(\s*([0-9]+)\s*,\s*([0-9]+)\s*,\s*([0-9]+)\s*\))", std::regex::icase);
  static const std::regex hex(R"(^\s*#([0-9a-fA-F]{6}))");
  unsigned background = 0xFFFFFF;
  for (auto sheet = std::sregex_iterator(html.begin(), html.end(), style); sheet != std::sregex_iterator(); ++sheet) {
    const std::string css = (*sheet)[1].str();
    for (auto rule = std::sregex_iterator(css.begin(), css.end(), body); rule != std::sregex_iterator(); ++rule) {
      const std::string value = cssValue((*rule)[1].str(), "background-color");
      std::smatch match;
      if (std::regex_search(value, match, rgb)) {
        const auto channel = [&](int i) {
          return static_cast<unsigned>(std::min(std::atoi(match[i].str().c_str()), 255));
        };
        background = (channel(1) << 16) | (channel(2) << 8) | channel(3);
      } else if (std::regex_search(value, match, hex)) {
        background = static_cast<unsigned>(std::strtoul(match[1].str().c_str(), nullptr, 16));
      }
    }
  }
  return background;
}

// The end of the <svg> element starting at `start`, nested ones included; npos when unclosed.
size_t svgEnd(const std::string& html, size_t start) {
  // Each "<svg" found before the next "</svg>" deepens the count, and each "</svg>" closes one
  // level. For "<svg><svg></svg></svg>" the depth goes 1, 2, 1, 0, and the result is the offset
  // just past the outer close tag.
  int depth = 0;
  size_t at = start;
  while (at != std::string::npos) {
    const size_t open = html.find("<svg", at);
    const size_t close = html.find("</svg>", at);
    if (close == std::string::npos) return std::string::npos;
    if (open != std::string::npos && open < close) {
      ++depth;
      at = open + 4;
    } else {
      if (--depth == 0) return close + 6;
      at = close + 6;
    }
  }
  return std::string::npos;
}

// Each match becomes one space rather than nothing, so the words on either side of a removed
// element stay apart.
std::string without(const std::string& html, const std::regex& element) {
  return std::regex_replace(html, element, " ");
}

// Each entity is replaced everywhere before the next one is sought. "&amp;" comes last, so
// "&amp;lt;" ends as the text "&lt;" and is not decoded twice.
std::string decodeEntities(const std::string& text) {
  static const std::pair<const char*, const char*> kNamed[] = {{"&lt;", "<"},  {"&gt;", ">"},   {"&quot;", "\""},
                                                               {"&#39;", "'"}, {"&nbsp;", " "}, {"&amp;", "&"}};
  std::string out = text;
  for (const auto& entity : kNamed) {
    for (size_t at = out.find(entity.first); at != std::string::npos; at = out.find(entity.first, at + 1))
      out.replace(at, std::char_traits<char>::length(entity.first), entity.second);
  }
  return out;
}

// Runs of spaces, tabs and carriage returns become one space, and leading and trailing runs
// vanish, because a space is only written before the next visible character: "  a \t b  " gives "a
// b".
std::string trimmedLine(const std::string& line) {
  std::string out;
  bool space = false;
  for (const char c : line) {
    if (c == ' ' || c == '\t' || c == '\r') {
      space = !out.empty();
      continue;
    }
    if (space) out += ' ';
    space = false;
    out += c;
  }
  return out;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A '%' followed by two hex digits becomes that byte, so "%3Cp%3E" gives "<p>". A '%' without two
// hex digits after it is kept as it is.
std::string percentDecoded(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0) {
      out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Characters outside the base64 alphabet, including '=' padding and line breaks, are skipped. Each
// character adds six bits, and a byte is written whenever eight are pending: "QQ==" adds 16 twice,
// making 12 bits, and writes (1040 >> 4) & 0xFF = 65, "A".
std::string base64Decoded(const std::string& text) {
  std::string out;
  unsigned bits = 0;
  int count = 0;
  for (const char c : text) {
    int value = -1;
    if (c >= 'A' && c <= 'Z') value = c - 'A';
    if (c >= 'a' && c <= 'z') value = c - 'a' + 26;
    if (c >= '0' && c <= '9') value = c - '0' + 52;
    if (c == '+') value = 62;
    if (c == '/') value = 63;
    if (value < 0) continue;
    bits = (bits << 6) | static_cast<unsigned>(value);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out += static_cast<char>((bits >> count) & 0xFF);
    }
  }
  return out;
}

// Each UTF-16 unit above 0x7F becomes '?', which is enough for comparing the ASCII scheme prefixes
// in loadPage.
std::string ascii(const std::u16string& text) {
  std::string out;
  for (const char16_t unit : text) out += unit < 0x80 ? static_cast<char>(unit) : '?';
  return out;
}

std::mutex gPagesLock;
// The map is allocated once and never destroyed, so it stays usable while other static objects are
// torn down at exit. Every access holds gPagesLock.
std::map<std::u16string, std::string>& registeredPages() {
  static auto* pages = new std::map<std::u16string, std::string>;
  return *pages;
}

}  // namespace

void registerPage(const std::u16string& url, const std::string& html) {
  std::lock_guard<std::mutex> hold(gPagesLock);
  registeredPages()[url] = html;
}

void unregisterPage(const std::u16string& url) {
  std::lock_guard<std::mutex> hold(gPagesLock);
  registeredPages().erase(url);
}

// A registered page wins over any scheme, matched exactly on the whole URL. The lock is released
// before any decoding or file reading.
bool loadPage(const std::u16string& url, std::string& html) {
  html.clear();
  {
    std::lock_guard<std::mutex> hold(gPagesLock);
    const auto found = registeredPages().find(url);
    if (found != registeredPages().end()) {
      html = found->second;
      return true;
    }
  }
  const std::string address = ascii(url);
  // Every "about:" URL loads as an empty page.
  if (address.rfind("about:", 0) == 0) return true;
  if (address.rfind("data:", 0) == 0) {
    // Everything before the comma is the media type and its parameters, searched only for
    // ";base64". The data after the comma is percent-decoded first, then base64-decoded if so
    // marked. A data URL with no comma does not load.
    const size_t comma = address.find(',');
    if (comma == std::string::npos) return false;
    const std::string data = percentDecoded(address.substr(comma + 1));
    const bool base64 = address.substr(0, comma).find(";base64") != std::string::npos;
    html = base64 ? base64Decoded(data) : data;
    return true;
  }
  if (address.rfind("file:", 0) == 0) {
    std::string path = percentDecoded(address.substr(5));
    if (path.rfind("//", 0) == 0) path = path.substr(path.find('/', 2));
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream content;
    content << file.rdbuf();
    html = content.str();
    return true;
  }
  return false;
}

// Whole head, script, style, svg and title elements go first, content included. Then breaks become
// newlines and the remaining tags are dropped. Entities are decoded only after that, so
// "&lt;b&gt;" stays visible text and is not taken for a tag.
std::vector<std::string> pageText(const std::string& html) {
  static const std::regex hidden(R"(<(head|script|style|svg|title)\b[^>]*>[\s\S]*?</\1\s*>)", std::regex::icase);
  static const std::regex breaks(R"(<br\s*/?>|</(p|div|h[1-6]|li|tr|pre)\s*>)", std::regex::icase);
  static const std::regex tags(R"(<[^>]*>)");
  std::string text = without(html, hidden);
  text = std::regex_replace(text, breaks, "\n");
  text = std::regex_replace(text, tags, "");
  std::vector<std::string> lines;
  std::istringstream split(text);
  for (std::string line; std::getline(split, line);) {
    line = trimmedLine(decodeEntities(line));
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

PageLayout layOutPage(const std::string& html, double viewWidth, double viewHeight) {
  PageLayout page;
  page.background = parseBackground(html);
  static const std::regex styleAttribute(R"(\sstyle\s*=\s*"([^"]*)\")", std::regex::icase);
  double top = 0;
  // Only top-level <svg> elements become pictures: the next search starts after the end svgEnd
  // found, so nested ones stay inside their parent's markup. An unclosed <svg> ends the scan.
  size_t start = html.find("<svg");
  while (start != std::string::npos) {
    const size_t end = svgEnd(html, start);
    if (end == std::string::npos) break;
    // The default box is the whole view, placed at x 0 below the earlier boxes.
    PageLayout::Svg svg{html.substr(start, end - start), 0, top, viewWidth, viewHeight};
    const std::string before = html.substr(0, start);
    std::string containerStyle;
    // Every double-quoted style attribute before the <svg> whose width and height are both in
    // pixels is checked, and the last one wins. For example, a div with
    // style="width:200px;height:100px" and then <svg width="50"> gives a box 50 wide and 100 high,
    // and the next <svg> starts at y 100.
    for (auto found = std::sregex_iterator(before.begin(), before.end(), styleAttribute);
         found != std::sregex_iterator(); ++found)
      if (pixels(cssValue((*found)[1].str(), "width")) >= 0 && pixels(cssValue((*found)[1].str(), "height")) >= 0)
        containerStyle = (*found)[1].str();
    if (!containerStyle.empty()) {
      svg.width = pixels(cssValue(containerStyle, "width"));
      svg.height = pixels(cssValue(containerStyle, "height"));
    }
    const std::string tag = svg.markup.substr(0, svg.markup.find('>'));
    const double ownWidth = pixels(attribute(tag, "width"));
    const double ownHeight = pixels(attribute(tag, "height"));
    if (ownWidth >= 0) svg.width = ownWidth;
    if (ownHeight >= 0) svg.height = ownHeight;
    // librsvg needs the SVG namespace on the root element, so it is inserted right after "<svg"
    // (offset 4) when the element has no xmlns attribute.
    if (attribute(tag, "xmlns").empty()) svg.markup.insert(4, " xmlns=\"http://www.w3.org/2000/svg\"");
    // Boxes stack down from y 0 in document order, each taking its full height.
    top += svg.height;
    page.svgs.push_back(std::move(svg));
    start = html.find("<svg", end);
  }
  page.lines = pageText(html);
  return page;
}

namespace {

// The page's SVG pictures, each clipped to its box.
void drawSvgs(cairo_t* cr, const PageLayout& page) {
  // A page with no pictures never loads the library.
  if (page.svgs.empty()) return;
  // When librsvg cannot be loaded, the reason goes to the debug output and no picture is drawn,
  // but the background and text still are.
  const winstub::SvgApi* rsvg = winstub::svgLibrary();
  if (!rsvg) {
    OutputDebugStringA(("browser: SVG not drawn: " + winstub::svgLibraryError() + "\n").c_str());
    return;
  }
  for (const PageLayout::Svg& svg : page.svgs) {
    // Each handle is made from one picture's markup. A picture that fails to parse is logged and
    // skipped, and the others are still drawn.
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg->handleNewFromData(reinterpret_cast<const guint8*>(svg.markup.data()), svg.markup.size(), &error);
    if (!handle) {
      OutputDebugStringA((std::string("browser: SVG not read: ") + (error ? error->message : "?") + "\n").c_str());
      if (error) g_error_free(error);
      continue;
    }
    // librsvg fits the SVG document into this rectangle.
    const RsvgRectangle viewport{svg.x, svg.y, svg.width, svg.height};
    // The save before the clip and the restore after it keep one box's clip from limiting the next
    // picture and the text.
    cairo_save(cr);
    cairo_rectangle(cr, svg.x, svg.y, svg.width, svg.height);
    cairo_clip(cr);
    if (!rsvg->handleRenderDocument(handle, cr, &viewport, &error)) {
      OutputDebugStringA((std::string("browser: SVG not drawn: ") + (error ? error->message : "?") + "\n").c_str());
      if (error) g_error_free(error);
    }
    cairo_restore(cr);
    g_object_unref(handle);
  }
}

}  // namespace

void paintPage(cairo_t* cr, const PageLayout& page, double width, double height) {
  cairo_save(cr);
  cairo_set_source_rgb(cr, ((page.background >> 16) & 0xFF) / 255.0, ((page.background >> 8) & 0xFF) / 255.0,
                       (page.background & 0xFF) / 255.0);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_fill(cr);
  drawSvgs(cr, page);
  // Text starts at x 8, 8 pixels down, or 8 pixels below the lowest picture box when that is
  // lower.
  double top = 8;
  for (const PageLayout::Svg& svg : page.svgs) top = std::max(top, svg.y + svg.height + 8);
  LOGFONTW font{};
  // A negative height asks for a character height of 13 in the LOGFONT convention. The
  // zero-initialised struct leaves the face name terminated after "Tahoma".
  font.lfHeight = -13;
  const std::u16string face = u"Tahoma";
  std::copy(face.begin(), face.end(), font.lfFaceName);
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (const std::string& line : page.lines) {
    gdi::LayoutPtr layout = gdi::makeLayout(font, line);
    // When no layout can be made, the rest of the text is not drawn.
    if (!layout) break;
    cairo_move_to(cr, 8, top);
    pango_cairo_show_layout(cr, layout.get());
    int lineWidth = 0, lineHeight = 0;
    pango_layout_get_pixel_size(layout.get(), &lineWidth, &lineHeight);
    // Each line goes below the previous one by the height Pango measured for it.
    top += lineHeight;
  }
  cairo_restore(cr);
}

}  // namespace winstub::ole
