// How the browser control paints a page's body markup.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace winstub::ole {

struct PageLayout {
  // Opaque 0xRRGGBB; white unless a <style> sets the body's background-color.
  unsigned background = 0xFFFFFF;
  struct Svg {
    std::string markup;  // the <svg> element, with the SVG namespace it needs outside HTML
    double x, y, width, height;
  };
  std::vector<Svg> svgs;
  // The body's text without its markup, scripts, styles and SVG, one entry per line.
  std::vector<std::string> lines;
};

// Reads the background and the inline SVG elements of body markup (UTF-8). Each <svg> sits in the box
// its nearest preceding style attribute with a px width and height gives (else the view), the boxes
// stacked from the top; an <svg> with its own width and height attributes in pixels takes that size.
PageLayout layOutPage(const std::string& html, double viewWidth, double viewHeight);
// Fills the area with the background, renders the SVGs, each clipped to its box, and writes the text
// lines below them.
void paintPage(cairo_t* cr, const PageLayout& page, double width, double height);

// The plain text of markup: tags dropped, line breaks at <br> and the ends of blocks, the common
// entities decoded, blank lines left out.
std::vector<std::string> pageText(const std::string& html);

// The markup (UTF-8) of the page at `url`: "about:" pages are empty; "data:" URLs carry it
// (percent-encoded or ";base64"); "file:" URLs name a file; registered pages are found by their URL.
// False when there is none.
bool loadPage(const std::u16string& url, std::string& html);

}  // namespace winstub::ole
