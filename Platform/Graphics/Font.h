#pragma once

#include <string>
#include <string_view>

typedef struct _PangoFontDescription PangoFontDescription;

// The vertical measures of a font at its size, in points.
struct FontMetrics {
    double ascender = 0;    // baseline to the top of the line
    double descender = 0;   // baseline to the bottom of the line, positive
    double lineHeight = 0;  // ascender + descender
    double xHeight = 0;
    double capHeight = 0;
};

// A font chosen by family, size in pixels (a point is a pixel here) and weight. Text in scripts
// the family lacks (Chinese) falls back to the fallback family, always the same one, so output
// does not depend on the machine's language or other installed fonts.
class Font {
public:
    enum class Weight { Regular, Bold };

    static constexpr const char* kSansFamily = "Nimbus Sans";
    static constexpr const char* kFallbackFamily = "WenQuanYi Micro Hei";

    Font(std::string family, double size, Weight weight = Weight::Regular);

    // A font by its face name: "Helvetica" and "Helvetica-Bold" are the sans family regular and
    // bold; another name is taken as a family, bold when it ends in "-Bold".
    static Font named(std::string_view name, double size);
    static Font system(double size) { return Font(kSansFamily, size); }
    static Font boldSystem(double size) { return Font(kSansFamily, size, Weight::Bold); }

    const std::string& family() const { return family_; }
    double size() const { return size_; }
    Weight weight() const { return weight_; }
    bool isBold() const { return weight_ == Weight::Bold; }
    Font withSize(double size) const { return Font(family_, size, weight_); }

    // The measures of the family itself, not of the fallback: lines are placed by them.
    const FontMetrics& metrics() const;

    // A new description of the family, then the sans family, then the fallback; the caller
    // frees it.
    PangoFontDescription* newPangoDescription() const;
    // The same without the fallback, to load the face whose measures place the lines.
    PangoFontDescription* newPrimaryPangoDescription() const;

    bool operator==(const Font&) const = default;

private:
    std::string primaryFamilies() const;

    std::string family_;
    double size_ = 0;
    Weight weight_ = Weight::Regular;
};
