#pragma once

#include "Graphics/Font.h"

#include <map>
#include <string>
#include <tuple>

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

private:
    FontSystem();
    ~FontSystem();

    FontMetrics loadMetrics(const Font& font) const;

    FcConfig* config_ = nullptr;
    PangoFontMap* fontMap_ = nullptr;
    PangoContext* context_ = nullptr;
    std::map<std::tuple<std::string, double, bool>, FontMetrics> metrics_;
};
