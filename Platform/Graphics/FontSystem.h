#pragma once

#include "Graphics/Font.h"

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>

typedef struct _PangoContext PangoContext;
typedef struct _PangoFontMap PangoFontMap;
typedef struct _FcConfig FcConfig;

// The one text set-up of the process: a fontconfig configuration read from the resources'
// fonts.conf (only the fonts it names), a Pango font map over it and one Pango context with
// fixed font options (no hinting, grey antialiasing) used for both measuring and drawing, so a
// measured width is the drawn width. Main thread only.
class FontSystem {
public:
    static FontSystem& Instance();

    FontSystem(const FontSystem&) = delete;
    FontSystem& operator=(const FontSystem&) = delete;

    PangoContext* context() const { return context_; }
    // Measures of the font's own family, computed once per family, size and weight.
    const FontMetrics& metrics(const Font& font);
    // Pango keeps each font it loads, with fontconfig's answers for it, for the run, and web pages
    // ask for any of a thousand sizes and weights. Each one a page brings is noted here; after
    // kPageFontsBetweenReleases new ones those caches are emptied (fonts in use stay valid) and
    // fill again as text asks.
    static constexpr size_t kPageFontsBetweenReleases = 64;
    void notePageFont(const Font& font);

private:
    FontSystem();
    ~FontSystem();

    FontMetrics loadMetrics(const Font& font) const;

    FcConfig* config_ = nullptr;
    PangoFontMap* fontMap_ = nullptr;
    PangoContext* context_ = nullptr;
    std::map<std::tuple<std::string, double, bool>, FontMetrics> metrics_;
    std::set<std::pair<double, bool>> pageFontsSinceRelease_;
};
