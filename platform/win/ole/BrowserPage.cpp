#include "platform/win/ole/BrowserPage.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cstdlib>
#include <regex>

#include "platform/win/WinDebug.h"

namespace winstub::ole {
namespace {

// The number of pixels a CSS or attribute length names, or -1 when it is not in pixels.
double pixels(const std::string& text) {
  static const std::regex length(R"(^\s*([0-9]+(?:\.[0-9]+)?)\s*(px)?\s*$)");
  std::smatch match;
  return std::regex_match(text, match, length) ? std::atof(match[1].str().c_str()) : -1;
}

std::string cssValue(const std::string& style, const std::string& property) {
  const std::regex declaration("(?:^|[;\\s])" + property + R"(\s*:\s*([^;"]*))", std::regex::icase);
  std::smatch match;
  return std::regex_search(style, match, declaration) ? match[1].str() : std::string();
}

std::string attribute(const std::string& tag, const std::string& name) {
  const std::regex value("\\s" + name + R"(\s*=\s*["']([^"']*)["'])", std::regex::icase);
  std::smatch match;
  return std::regex_search(tag, match, value) ? match[1].str() : std::string();
}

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

}  // namespace

PageLayout layOutPage(const std::string& html, double viewWidth, double viewHeight) {
  PageLayout page;
  page.background = parseBackground(html);
  static const std::regex styleAttribute(R"(\sstyle\s*=\s*"([^"]*)\")", std::regex::icase);
  double top = 0;
  size_t start = html.find("<svg");
  while (start != std::string::npos) {
    const size_t end = svgEnd(html, start);
    if (end == std::string::npos) break;
    PageLayout::Svg svg{html.substr(start, end - start), 0, top, viewWidth, viewHeight};
    const std::string before = html.substr(0, start);
    std::string containerStyle;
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
    if (attribute(tag, "xmlns").empty()) svg.markup.insert(4, " xmlns=\"http://www.w3.org/2000/svg\"");
    top += svg.height;
    page.svgs.push_back(std::move(svg));
    start = html.find("<svg", end);
  }
  return page;
}

void paintPage(cairo_t* cr, const PageLayout& page, double width, double height) {
  cairo_save(cr);
  cairo_set_source_rgb(cr, ((page.background >> 16) & 0xFF) / 255.0, ((page.background >> 8) & 0xFF) / 255.0,
                       (page.background & 0xFF) / 255.0);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_fill(cr);
  for (const PageLayout::Svg& svg : page.svgs) {
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.markup.data()), svg.markup.size(), &error);
    if (!handle) {
      OutputDebugStringA((std::string("browser: SVG not read: ") + (error ? error->message : "?") + "\n").c_str());
      if (error) g_error_free(error);
      continue;
    }
    const RsvgRectangle viewport{svg.x, svg.y, svg.width, svg.height};
    cairo_save(cr);
    cairo_rectangle(cr, svg.x, svg.y, svg.width, svg.height);
    cairo_clip(cr);
    if (!rsvg_handle_render_document(handle, cr, &viewport, &error)) {
      OutputDebugStringA((std::string("browser: SVG not drawn: ") + (error ? error->message : "?") + "\n").c_str());
      if (error) g_error_free(error);
    }
    cairo_restore(cr);
    g_object_unref(handle);
  }
  cairo_restore(cr);
}

}  // namespace winstub::ole
