#pragma once

#include "Graphics/Font.h"
#include "Graphics/Geometry.h"
#include "Graphics/Surface.h"

#include <litehtml.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class GraphicsContext;

// What the layout engine asks of its host for one page: fonts and text measures from our font
// system, drawing through a GraphicsContext (passed as the engine's device handle), the page's
// pictures and style sheets by absolute address, and where a click on a link leads. It fetches
// nothing itself: what a page wants and does not have yet is listed for the page view to fetch.
class WebPageContainer final : public litehtml::document_container {
public:
    WebPageContainer(std::string pageUrl, litehtml::size viewport);
    ~WebPageContainer();

    // Against the page's own address, or the one its <base> names, unless a base is given.
    std::optional<std::string> resolve(
        const std::string& reference, const char* base = nullptr) const;
    void setViewport(litehtml::size viewport) { viewport_ = viewport; }
    const std::string& title() const { return title_; }

    // Pictures by absolute address: null marks one that failed, which keeps its box empty.
    void setImage(const std::string& url, std::shared_ptr<const Surface> image);
    // Asked for and not settled yet, in the order the page asked.
    const std::vector<std::string>& wantedImages() const { return wantedImages_; }
    void setStyleSheet(const std::string& url, std::string text);
    const std::vector<std::string>& missingStyleSheets() const { return missingStyleSheets_; }

    // The absolute address of the link the last click landed on, taken once.
    std::optional<std::string> takeClickedLink();

    // litehtml::document_container
    litehtml::uint_ptr create_font(const char* faceName, int size, int weight,
        litehtml::font_style italic, unsigned int decoration, litehtml::font_metrics* fm) override;
    void delete_font(litehtml::uint_ptr font) override;
    int text_width(const char* text, litehtml::uint_ptr font) override;
    void draw_text(litehtml::uint_ptr hdc, const char* text, litehtml::uint_ptr font,
        litehtml::web_color color, const litehtml::position& pos) override;
    int pt_to_px(int pt) const override;
    int get_default_font_size() const override;
    const char* get_default_font_name() const override;
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
    void load_image(const char* src, const char* baseurl, bool redrawOnReady) override;
    void get_image_size(const char* src, const char* baseurl, litehtml::size& size) override;
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
        const litehtml::position& drawPos, bool root) override;
    void set_caption(const char* caption) override;
    void set_base_url(const char* baseUrl) override;
    void link(
        const std::shared_ptr<litehtml::document>& doc, const litehtml::element::ptr& el) override;
    void on_anchor_click(const char* url, const litehtml::element::ptr& el) override;
    void set_cursor(const char* cursor) override;
    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
    void import_css(
        litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) override;
    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& radius,
        bool validX, bool validY) override;
    void del_clip() override;
    void get_client_rect(litehtml::position& client) const override;
    std::shared_ptr<litehtml::element> create_element(const char* tagName,
        const litehtml::string_map& attributes,
        const std::shared_ptr<litehtml::document>& doc) override;
    void get_media_features(litehtml::media_features& media) const override;
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;
    void split_text(const char* text, const std::function<void(const char*)>& onWord,
        const std::function<void(const char*)>& onSpace) override;

private:
    struct PageFont {
        Font font;
        unsigned decoration = 0;
        FontMetrics metrics;
        std::unordered_map<std::string, int> widths;  // words measured so far
    };

    const Surface* image(const char* src, const char* base) const;
    void drawImageTiled(GraphicsContext& context, const Surface& picture,
        const litehtml::background_paint& bg) const;

    std::string pageUrl_;
    std::string baseUrl_;
    std::string title_;
    litehtml::size viewport_;
    std::map<std::string, std::shared_ptr<const Surface>> images_;
    std::set<std::string> requestedImages_;
    std::vector<std::string> wantedImages_;
    std::map<std::string, std::string> styleSheets_;
    std::vector<std::string> missingStyleSheets_;
    std::vector<std::unique_ptr<PageFont>> fonts_;
    std::vector<Rect> clips_;  // boxes clipping their overflow, innermost last
    std::optional<std::string> clickedLink_;
};
