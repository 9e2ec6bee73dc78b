#include "Graphics/FontSystem.h"

#include "Foundation/Log.h"
#include "Foundation/Paths.h"

#include <filesystem>
#include <system_error>

#include <fontconfig/fontconfig.h>
#include <harfbuzz/hb-ot.h>
#include <harfbuzz/hb.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

FontSystem& FontSystem::Instance()
{
    static FontSystem instance;
    return instance;
}

// Reads only the fonts that the resources' fonts.conf names. Without that file the system's
// configuration is used, which still draws but may pick other faces. A missing file is looked
// for here, so that the log says so in its own line rather than the library in an untimed one.
static FcConfig* loadConfig()
{
    const std::string path = Paths::resourcePath("fonts.conf");
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        hylog("fonts: no %s, using the system's font configuration", path.c_str());
        return nullptr;
    }
    FcConfig* config = FcConfigCreate();
    if (FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(path.c_str()), FcTrue) &&
        FcConfigBuildFonts(config)) {
        return config;
    }
    hylog("fonts: cannot load %s, using the system's font configuration", path.c_str());
    FcConfigDestroy(config);
    return nullptr;
}

FontSystem::FontSystem()
    : config_(loadConfig())
{
    fontMap_ = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    if (config_ != nullptr) {
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap_), config_);
    }
    context_ = pango_font_map_create_context(fontMap_);

    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context_, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context_, FALSE);
    // The fallback for Han characters would otherwise follow the process's LANG.
    pango_context_set_language(context_, pango_language_from_string("zh-cn"));
}

FontSystem::~FontSystem()
{
    g_object_unref(context_);
    g_object_unref(fontMap_);
    if (config_ != nullptr) {
        FcConfigDestroy(config_);
    }
}

const FontMetrics& FontSystem::metrics(const Font& font)
{
    const auto key = std::make_tuple(font.family(), font.size(), font.isBold());
    const auto found = metrics_.find(key);
    if (found != metrics_.end()) {
        return found->second;
    }
    return metrics_.emplace(key, loadMetrics(font)).first->second;
}

void FontSystem::notePageFont(const Font& font)
{
    if (!pageFontsSinceRelease_.emplace(font.size(), font.isBold()).second ||
        pageFontsSinceRelease_.size() <= kPageFontsBetweenReleases)
        return;
    pageFontsSinceRelease_.clear();
    pango_fc_font_map_cache_clear(PANGO_FC_FONT_MAP(fontMap_));
}

// x-height and cap height come from the face's tables (OS/2, else HarfBuzz's estimate from the
// glyphs), read at the face's own units and scaled to the font's size.
static void readHeights(PangoFont* font, double size, FontMetrics& metrics)
{
    hb_face_t* face = hb_font_get_face(pango_font_get_hb_font(font));
    const unsigned unitsPerEm = hb_face_get_upem(face);
    if (unitsPerEm == 0) {
        return;
    }
    hb_font_t* unscaled = hb_font_create(face);
    hb_position_t xHeight = 0;
    hb_position_t capHeight = 0;
    hb_ot_metrics_get_position_with_fallback(unscaled, HB_OT_METRICS_TAG_X_HEIGHT, &xHeight);
    hb_ot_metrics_get_position_with_fallback(unscaled, HB_OT_METRICS_TAG_CAP_HEIGHT, &capHeight);
    hb_font_destroy(unscaled);
    metrics.xHeight = xHeight * size / unitsPerEm;
    metrics.capHeight = capHeight * size / unitsPerEm;
}

FontMetrics FontSystem::loadMetrics(const Font& font) const
{
    FontMetrics metrics;
    PangoFontDescription* description = font.newPrimaryPangoDescription();
    PangoFont* loaded = pango_context_load_font(context_, description);
    pango_font_description_free(description);
    if (loaded == nullptr) {
        hylog("fonts: no face for %s", font.family().c_str());
        return metrics;
    }
    PangoFontMetrics* pangoMetrics = pango_font_get_metrics(loaded, nullptr);
    metrics.ascender = double(pango_font_metrics_get_ascent(pangoMetrics)) / PANGO_SCALE;
    metrics.descender = double(pango_font_metrics_get_descent(pangoMetrics)) / PANGO_SCALE;
    metrics.lineHeight = metrics.ascender + metrics.descender;
    pango_font_metrics_unref(pangoMetrics);
    readHeights(loaded, font.size(), metrics);
    g_object_unref(loaded);
    return metrics;
}
