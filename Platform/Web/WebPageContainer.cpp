/*
 * Serves litehtml's callbacks: it measures and draws text, boxes and pictures, and gathers what
 * the page still needs. During parsing and layout, load_image and import_css note absolute
 * addresses; setImage and setStyleSheet later file the results under those same addresses, where
 * the next layout or parse finds them. Drawing calls get their GraphicsContext through an integer
 * handle and apply the clips_ stack that set_clip and del_clip maintain. Fonts live here until
 * delete_font, so a document must be gone before its container.
 */
#include "Web/WebPageContainer.h"

#include "Graphics/FontSystem.h"
#include "Graphics/GraphicsContext.h"
#include "Graphics/TextLayout.h"
#include "Web/URL.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

constexpr int kDefaultFontSize = 16;
// Fonts come in two weights here, so a page's 600 and up is bold and 500 is regular.
constexpr int kBoldWeight = 600;
// Text sizes a page may ask for; far larger ones break the font machinery (and no page needs
// them), so they are drawn at the largest.
constexpr int kMaxFontSize = 500;
// How many separate style sheets one page may pull in; more are left out.
constexpr size_t kMaxStyleSheets = 16;

// The handle is the context pointer that WebDocument::draw passed to litehtml, so it holds only
// while that draw runs.
GraphicsContext& contextOf(litehtml::uint_ptr hdc)
{
    return *reinterpret_cast<GraphicsContext*>(hdc);
}

// Drawing inside the boxes that clip their overflow, restored when the drawing is done.
class ClippedDrawing {
public:
    // Must be a named local in each drawing method: a temporary would restore the state before
    // anything was drawn. Being tied to scope, it also restores on an early return, as in
    // draw_list_marker.
    ClippedDrawing(GraphicsContext& context, const std::vector<Rect>& clips)
        : context_(context)
    {
        context_.saveGState();
        for (const Rect& clip : clips)
            context_.clipToRect(clip);
    }
    ~ClippedDrawing() { context_.restoreGState(); }
    ClippedDrawing(const ClippedDrawing&) = delete;
    ClippedDrawing& operator=(const ClippedDrawing&) = delete;

private:
    GraphicsContext& context_;
};

// Maps 0 to 255 onto 0 to 1. The float divisor matters, since whole-number division would turn 128
// into 0 instead of about 0.5.
Color colorOf(const litehtml::web_color& color)
{
    return {color.red / 255.0f, color.green / 255.0f, color.blue / 255.0f, color.alpha / 255.0f};
}

Rect rectOf(const litehtml::position& pos)
{
    return {double(pos.x), double(pos.y), double(pos.width), double(pos.height)};
}

// Ideographs, kana, hangul and full-width forms: a line may break between any two of them,
// as Chinese text has no spaces to break at.
bool breaksAnywhere(char32_t c)
{
    // The first range also takes in the punctuation at 0x3001 and 0x3002, which is why split_text
    // asks closesLine as well.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
        (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
        (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Punctuation that must not begin a line: it stays with the character before it.
bool closesLine(char32_t c)
{
    static constexpr char32_t kClosing[] = {0x3001, 0x3002, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF01,
        0xFF1F, 0xFF09, 0x300B, 0x300D, 0x300F, 0x3011, 0x201D, 0x2019};
    return std::find(std::begin(kClosing), std::end(kClosing), c) != std::end(kClosing);
}

// The code point at `i` and the length of its UTF-8 sequence; a stray byte counts alone.
char32_t decodeAt(std::string_view text, size_t i, size_t& length)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length: 0xE4 means 3. A continuation byte, 0x80 to 0xBF, met on its
    // own gives 1.
    length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // A sequence cut off by the end of the text counts as one byte, which keeps the loop below
    // inside the text.
    if (i + length > text.size())
        length = 1;
    if (length == 1)
        return lead;
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. The bytes
    // E4 B8 AD give 4, then 0x138, then 0x4E2D.
    char32_t c = lead & (0x3F >> (length - 1));
    for (size_t k = 1; k < length; ++k)
        c = c << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    return c;
}

}  // namespace

WebPageContainer::WebPageContainer(std::string pageUrl, litehtml::size viewport)
    : pageUrl_(std::move(pageUrl))
    , baseUrl_(pageUrl_)
    , viewport_(viewport)
{
}

WebPageContainer::~WebPageContainer() = default;

// An explicit base, such as a style sheet's own address, wins; null or empty falls back to the
// page's base.
std::optional<std::string> WebPageContainer::resolve(
    const std::string& reference, const char* base) const
{
    return URL::resolve(base != nullptr && *base != '\0' ? std::string(base) : baseUrl_, reference);
}

void WebPageContainer::setImage(const std::string& url, std::shared_ptr<const Surface> image)
{
    // The address must be the resolved one that was asked for, as image() looks it up by that. A
    // null image still counts as an answer: it is no longer wanted and measures 0 by 0.
    images_[url] = std::move(image);
    std::erase(wantedImages_, url);
}

void WebPageContainer::setStyleSheet(const std::string& url, std::string text)
{
    // Even an empty text counts as an answer, so import_css finds it on the next parse and does
    // not ask again.
    styleSheets_[url] = std::move(text);
    std::erase(missingStyleSheets_, url);
}

std::optional<std::string> WebPageContainer::takeClickedLink()
{
    std::optional<std::string> link = std::move(clickedLink_);
    // Moving from an optional leaves it holding a moved-from string, so without the reset the next
    // call would report a link nobody clicked.
    clickedLink_.reset();
    return link;
}

// Fonts. Every page font is our sans family, Chinese through its fallback: the families a page
// names are mostly ones this machine lacks, and the phone showed them in its own face too.
litehtml::uint_ptr WebPageContainer::create_font(const char*, int size, int weight,
    litehtml::font_style, unsigned int decoration, litehtml::font_metrics* fm)
{
    // Each font is allocated on its own because its address becomes the handle litehtml keeps; it
    // must not move when fonts_ grows.
    auto font = std::make_unique<PageFont>(
        PageFont{Font(Font::kSansFamily, std::clamp(size, 1, kMaxFontSize),
                     weight >= kBoldWeight ? Font::Weight::Bold : Font::Weight::Regular),
            decoration, {}, {}});
    FontSystem::Instance().notePageFont(font->font);
    font->metrics = font->font.metrics();
    if (fm != nullptr) {
        // Rounded up separately so that the line box holds the whole glyphs: 14.2 and 3.6 give 15
        // + 4 = 19.
        fm->ascent = int(std::ceil(font->metrics.ascender));
        fm->descent = int(std::ceil(font->metrics.descender));
        fm->height = fm->ascent + fm->descent;
        fm->x_height = int(std::round(font->metrics.xHeight));
        // Decorated text has its spaces drawn too, so that an underline runs on between words.
        fm->draw_spaces = decoration != litehtml::font_decoration_none;
    }
    fonts_.push_back(std::move(font));
    return reinterpret_cast<litehtml::uint_ptr>(fonts_.back().get());
}

// Drops the font together with its cached widths; a handle not held here removes nothing.
void WebPageContainer::delete_font(litehtml::uint_ptr font)
{
    std::erase_if(fonts_, [font](const auto& held) {
        return reinterpret_cast<litehtml::uint_ptr>(held.get()) == font;
    });
}

int WebPageContainer::text_width(const char* text, litehtml::uint_ptr font)
{
    auto* pageFont = reinterpret_cast<PageFont*>(font);
    // Layout measures the same words repeatedly, so widths are cached per font. try_emplace enters
    // 0 for a new text, and only then is it measured and the entry filled in. Rounding up keeps
    // the box from being narrower than the word.
    auto [entry, added] = pageFont->widths.try_emplace(text, 0);
    if (added)
        entry->second = int(
            std::ceil(TextLayout(text, pageFont->font, {}, TextAlignment::Left, LineBreakMode::Clip)
                          .size()
                          .width));
    return entry->second;
}

void WebPageContainer::draw_text(litehtml::uint_ptr hdc, const char* text, litehtml::uint_ptr font,
    litehtml::web_color color, const litehtml::position& pos)
{
    GraphicsContext& context = contextOf(hdc);
    const ClippedDrawing clipped(context, clips_);
    const auto* pageFont = reinterpret_cast<const PageFont*>(font);
    context.setFillColor(colorOf(color));
    context.drawText(text, {double(pos.x), double(pos.y), 0, 0}, pageFont->font,
        TextAlignment::Left, LineBreakMode::Clip);
    // Rounds the ascender just as create_font does, so the lines sit where layout put the
    // baseline. For size 32 at y 100 with an ascender of 30, the baseline is 130, the thickness 2,
    // and the underline covers 132 to 134.
    const double baseline = pos.y + std::ceil(pageFont->metrics.ascender);
    const double thickness = std::max(1.0, std::round(pageFont->font.size() / 16));
    if (pageFont->decoration & litehtml::font_decoration_underline)
        context.fillRect({double(pos.x), baseline + thickness, double(pos.width), thickness});
    if (pageFont->decoration & litehtml::font_decoration_linethrough)
        context.fillRect({double(pos.x), baseline - std::round(pageFont->metrics.xHeight / 2),
            double(pos.width), thickness});
    if (pageFont->decoration & litehtml::font_decoration_overline)
        context.fillRect({double(pos.x), double(pos.y), double(pos.width), thickness});
}

int WebPageContainer::pt_to_px(int pt) const
{
    // Multiplies first, because 4 / 3 in whole numbers is 1: 12 points give 16 pixels, and 10 give
    // 13.
    return pt * 4 / 3;
}

int WebPageContainer::get_default_font_size() const
{
    return kDefaultFontSize;
}

const char* WebPageContainer::get_default_font_name() const
{
    return Font::kSansFamily;
}

void WebPageContainer::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker)
{
    GraphicsContext& context = contextOf(hdc);
    const ClippedDrawing clipped(context, clips_);
    // A picture marker replaces the drawn shape altogether; until the picture has arrived, nothing
    // stands in for it.
    if (!marker.image.empty()) {
        if (const Surface* picture = image(marker.image.c_str(), marker.baseurl))
            context.drawImage(*picture, rectOf(marker.pos));
        return;
    }
    const Rect box = rectOf(marker.pos);
    context.setFillColor(colorOf(marker.color));
    context.setStrokeColor(colorOf(marker.color));
    switch (marker.marker_type) {
    case litehtml::list_style_type_circle:
        // The stroke lies half on each side of its path, so the radius is cut by 0.5 to stay in
        // the box: 6 wide gives radius 2.5 and an outer edge at 3.
        context.setLineWidth(1);
        context.beginPath();
        context.addArc({box.x + box.width / 2, box.y + box.height / 2}, box.width / 2 - 0.5, 0,
            2 * M_PI, false);
        context.strokePath();
        break;
    case litehtml::list_style_type_square: context.fillRect(box); break;
    case litehtml::list_style_type_none: break;
    // A disc, or a type without a case above, is a filled dot as wide as the box.
    default:
        context.beginPath();
        context.addArc(
            {box.x + box.width / 2, box.y + box.height / 2}, box.width / 2, 0, 2 * M_PI, false);
        context.fillPath();
        break;
    }
}

void WebPageContainer::load_image(const char* src, const char* baseurl, bool)
{
    const std::optional<std::string> url = resolve(src, baseurl);
    // requestedImages_ outlives a parse, so an address enters wantedImages_ at most once, however
    // often the page names it or is parsed again.
    if (!url || !requestedImages_.insert(*url).second)
        return;
    // A picture supplied before the page asked for it needs no fetching.
    if (!images_.contains(*url))
        wantedImages_.push_back(*url);
}

void WebPageContainer::get_image_size(const char* src, const char* baseurl, litehtml::size& size)
{
    // A picture that has not arrived measures 0 by 0, so its box gets its natural size only from a
    // layout after setImage.
    const Surface* picture = image(src, baseurl);
    size.width = picture != nullptr ? picture->width() : 0;
    size.height = picture != nullptr ? picture->height() : 0;
}

// Null means either that the address does not resolve or that no picture is held for it. The
// pointer is borrowed from images_, so it should not be kept past a setImage for the same address.
const Surface* WebPageContainer::image(const char* src, const char* base) const
{
    const std::optional<std::string> url = resolve(src, base);
    if (!url)
        return nullptr;
    const auto found = images_.find(*url);
    return found != images_.end() ? found->second.get() : nullptr;
}

void WebPageContainer::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg)
{
    GraphicsContext& context = contextOf(hdc);
    const ClippedDrawing clipped(context, clips_);
    // Tiles may start before the box and run past its end, so this clip is what trims them.
    context.clipToRect(rectOf(bg.clip_box));
    // The colour goes down first, to show through a picture's clear parts and around one that does
    // not fill the box.
    if (bg.color.alpha != 0) {
        context.setFillColor(colorOf(bg.color));
        context.fillRect(rectOf(bg.clip_box));
    }
    if (!bg.image.empty()) {
        if (const Surface* picture = image(bg.image.c_str(), bg.baseurl.c_str()))
            drawImageTiled(context, *picture, bg);
    }
}

void WebPageContainer::drawImageTiled(
    GraphicsContext& context, const Surface& picture, const litehtml::background_paint& bg) const
{
    const double width = bg.image_size.width > 0 ? bg.image_size.width : picture.width();
    const double height = bg.image_size.height > 0 ? bg.image_size.height : picture.height();
    // A tile without width or height would never advance the loops below.
    if (width <= 0 || height <= 0)
        return;
    const Rect clip = rectOf(bg.clip_box);
    const bool repeatX = bg.repeat == litehtml::background_repeat_repeat ||
        bg.repeat == litehtml::background_repeat_repeat_x;
    const bool repeatY = bg.repeat == litehtml::background_repeat_repeat ||
        bg.repeat == litehtml::background_repeat_repeat_y;
    // Tiles start where the first one covering the clip's edge begins.
    const double startX = repeatX
        ? bg.position_x - std::ceil((bg.position_x - clip.x) / width) * width
        : bg.position_x;
    // With the position at 10, the clip at 0 and a height of 4, ceil(10 / 4) is 3 and the first
    // tile starts at -2. A position of -10 gives -2 as well, so either way the clip's edge is
    // covered.
    const double startY = repeatY
        ? bg.position_y - std::ceil((bg.position_y - clip.y) / height) * height
        : bg.position_y;
    // On an axis that does not repeat, an end one past the start makes the loop draw a single
    // tile, given a tile at least a pixel wide.
    const double endX = repeatX ? clip.maxX() : startX + 1;
    const double endY = repeatY ? clip.maxY() : startY + 1;
    for (double y = startY; y < endY; y += height) {
        for (double x = startX; x < endX; x += width)
            context.drawImage(picture, {x, y, width, height});
    }
}

void WebPageContainer::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
    const litehtml::position& drawPos, bool)
{
    GraphicsContext& context = contextOf(hdc);
    const ClippedDrawing clipped(context, clips_);
    const Rect box = rectOf(drawPos);
    const auto side = [&context](const litehtml::border& border, const Rect& rect) {
        // Other styles, dashed and dotted among them, are all drawn as a solid strip, and the
        // corners stay square.
        if (border.width <= 0 || border.style == litehtml::border_style_none ||
            border.style == litehtml::border_style_hidden)
            return;
        context.setFillColor(colorOf(border.color));
        context.fillRect(rect);
    };
    side(borders.top, {box.x, box.y, box.width, double(borders.top.width)});
    side(borders.bottom,
        {box.x, box.maxY() - borders.bottom.width, box.width, double(borders.bottom.width)});
    // The left and right strips span the full height and are filled last, so their colours win at
    // the corners.
    side(borders.left, {box.x, box.y, double(borders.left.width), box.height});
    side(borders.right,
        {box.maxX() - borders.right.width, box.y, double(borders.right.width), box.height});
}

void WebPageContainer::set_caption(const char* caption)
{
    title_ = caption != nullptr ? caption : "";
}

void WebPageContainer::set_base_url(const char* baseUrl)
{
    // An empty base leaves the current one standing.
    if (baseUrl == nullptr || *baseUrl == '\0')
        return;
    // Resolves against the page's address and not the current base, so setting the same relative
    // base again on a new parse does not stack up. A base that cannot be resolved is ignored.
    if (std::optional<std::string> resolved = URL::resolve(pageUrl_, baseUrl))
        baseUrl_ = std::move(*resolved);
}

void WebPageContainer::link(
    const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&)
{
}

void WebPageContainer::on_anchor_click(const char* url, const litehtml::element::ptr&)
{
    // Runs inside linkAt's button release and leaves the address for takeClickedLink. One that
    // does not resolve leaves no link.
    if (url != nullptr && *url != '\0')
        clickedLink_ = resolve(url);
}

void WebPageContainer::set_cursor(const char*)
{
}

void WebPageContainer::transform_text(litehtml::tstring& text, litehtml::text_transform tt)
{
    // Starts true so that the first letter counts as a word start; after that, whitespace does,
    // and capitalising "big page" gives "Big Page". The change goes byte by byte, so in the
    // default C locale the bytes of multi-byte characters stay as they are.
    bool wordStart = true;
    for (char& ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (tt == litehtml::text_transform_uppercase ||
            (tt == litehtml::text_transform_capitalize && wordStart))
            ch = char(std::toupper(c));
        else if (tt == litehtml::text_transform_lowercase)
            ch = char(std::tolower(c));
        wordStart = std::isspace(c) != 0;
    }
}

void WebPageContainer::import_css(
    litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl)
{
    const std::optional<std::string> absolute = resolve(url, baseurl.c_str());
    if (!absolute)
        return;
    // A sheet already supplied goes straight into the parse. Its own address becomes the base, so
    // relative addresses inside it resolve against the sheet and not the page.
    if (const auto found = styleSheets_.find(*absolute); found != styleSheets_.end()) {
        text = found->second;
        baseurl = *absolute;
        return;
    }
    // The text stays as it was and parsing goes on without this sheet. Its address is noted once,
    // even if several rules import it, and the sheet takes effect at the parse after
    // setStyleSheet.
    if (missingStyleSheets_.size() < kMaxStyleSheets &&
        std::find(missingStyleSheets_.begin(), missingStyleSheets_.end(), *absolute) ==
            missingStyleSheets_.end())
        missingStyleSheets_.push_back(*absolute);
}

void WebPageContainer::set_clip(
    const litehtml::position& pos, const litehtml::border_radiuses&, bool validX, bool validY)
{
    // An axis the box does not clip is left open.
    constexpr double kOpen = 1e7;
    Rect clip = rectOf(pos);
    // The open axis runs from -1e7 to 1e7 while the other keeps the box's bounds; with neither
    // valid, both steps apply and the clip is open all round.
    if (!validX)
        clip = {-kOpen, clip.y, 2 * kOpen, clip.height};
    if (!validY)
        clip = {clip.x, -kOpen, clip.width, 2 * kOpen};
    // Nested boxes stack their clips, and each must be matched by a del_clip or it would go on
    // cutting later drawing.
    clips_.push_back(clip);
}

void WebPageContainer::del_clip()
{
    // Calling pop_back on an empty vector is undefined, so a del_clip without a set_clip does
    // nothing.
    if (!clips_.empty())
        clips_.pop_back();
}

void WebPageContainer::get_client_rect(litehtml::position& client) const
{
    client = litehtml::position(0, 0, viewport_.width, viewport_.height);
}

std::shared_ptr<litehtml::element> WebPageContainer::create_element(
    const char*, const litehtml::string_map&, const std::shared_ptr<litehtml::document>&)
{
    // Null tells litehtml to make its own element for the tag.
    return nullptr;
}

void WebPageContainer::get_media_features(litehtml::media_features& media) const
{
    media.type = litehtml::media_type_screen;
    // The device size is given as the viewport too, so width and device-width queries agree.
    // litehtml reads these values again on media_changed, after setViewport.
    media.width = media.device_width = viewport_.width;
    media.height = media.device_height = viewport_.height;
    media.color = 8;
    media.monochrome = 0;
    media.color_index = 256;
    media.resolution = 96;
}

void WebPageContainer::get_language(litehtml::tstring& language, litehtml::tstring& culture) const
{
    language = "zh";
    culture = "zh-CN";
}

void WebPageContainer::split_text(const char* text, const std::function<void(const char*)>& onWord,
    const std::function<void(const char*)>& onSpace)
{
    const std::string_view all(text);
    std::string word;
    // Skips an empty word, so neighbouring spaces or a leading one produce no empty onWord calls.
    const auto flush = [&] {
        if (!word.empty())
            onWord(word.c_str());
        word.clear();
    };
    for (size_t i = 0; i < all.size();) {
        size_t length = 1;
        const char32_t c = decodeAt(all, i, length);
        const std::string piece(all.substr(i, length));
        i += length;
        // Each whitespace character ends the word and is reported by itself, so two spaces make
        // two onSpace calls.
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
            flush();
            onSpace(piece.c_str());
        } else if (breaksAnywhere(c) && !closesLine(c)) {
            flush();
            word = piece;
        } else {
            word += piece;
        }
    }
    // The last word has no space or ideograph after it to send it out.
    flush();
}
