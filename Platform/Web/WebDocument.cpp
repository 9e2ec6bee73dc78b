/*
 * Parses a page's HTML with litehtml and answers for its size, drawing, links and refresh. The
 * constructor and reparse only build the tree, so layout must follow each of them before size and
 * draw have placed boxes to work with. The container answers litehtml's callbacks throughout, and
 * linkAt gets its result by way of it. When no document could be made, layout, size, linkAt and
 * refresh give empty results and draw does nothing.
 */
#include "Web/WebDocument.h"

#include "Foundation/Log.h"
#include "Graphics/GraphicsContext.h"
#include "Web/DefaultStyleSheet.h"
#include "Web/URL.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

litehtml::context& layoutContext()
{
    static litehtml::context context;
    // The comma expression ties loading the style sheet to a static's initialisation, so it runs
    // once, before the first document uses the shared context.
    static const bool loaded = (context.load_master_stylesheet(kDefaultStyleSheet), true);
    (void)loaded;
    return context;
}

litehtml::size pixels(Size size)
{
    litehtml::size rounded;
    rounded.width = int(std::lround(size.width));
    rounded.height = int(std::lround(size.height));
    return rounded;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal would otherwise read past a shorter b. The
    // casts matter too: tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
            std::tolower(static_cast<unsigned char>(y));
    });
}

// "5; url=/next.html", "0;URL='next.html'", "3"
std::optional<std::pair<double, std::string>> parseRefresh(std::string_view content)
{
    char* end = nullptr;
    const std::string text(content);
    const double delay = std::strtod(text.c_str(), &end);
    // No digits read leaves end at the start. Writing !(delay >= 0) turns away NaN as well as
    // negatives, and a delay over 86400 seconds, one day, is refused.
    if (end == text.c_str() || !(delay >= 0) || delay > 24 * 3600)
        return std::nullopt;
    std::string rest(end);
    std::string lower(rest);
    std::transform(lower.begin(), lower.end(), lower.begin(),
        [](unsigned char c) { return char(std::tolower(c)); });
    // The lowercase copy only serves the search; the address is cut from rest to keep its case.
    // For "5; url=/next.html", rest is "; url=/next.html", key is 2, start is 5 and the address is
    // "/next.html". An empty address means the page itself.
    const size_t key = lower.find("url");
    if (key == std::string::npos)
        return std::make_pair(delay, std::string());
    size_t start = lower.find('=', key);
    if (start == std::string::npos)
        return std::make_pair(delay, std::string());
    std::string url = rest.substr(start + 1);
    const auto isTrimmed = [](char c) { return c == ' ' || c == '\'' || c == '"'; };
    while (!url.empty() && isTrimmed(url.front()))
        url.erase(url.begin());
    while (!url.empty() && isTrimmed(url.back()))
        url.pop_back();
    return std::make_pair(delay, url);
}

// The layout engine lays a table out several times over, so its time grows exponentially with
// tables nested in tables, and its recursion with the depth of the tree: a hostile page could
// stall or overflow the main thread. Deeper boxes are left out.
constexpr int kMaxDepth = 100;
constexpr int kMaxTableNesting = 5;

// Goes by the display style, not the tag, so a div styled as a table counts too.
bool isTable(const litehtml::element::ptr& element)
{
    const litehtml::style_display display = element->get_display();
    return display == litehtml::display_table || display == litehtml::display_inline_table;
}

// True when something was left out.
bool pruneDeepBoxes(const litehtml::element::ptr& element, int depth, int tables)
{
    // The children are copied first because removeChild changes the list being walked.
    std::vector<litehtml::element::ptr> children;
    for (size_t i = 0; i < element->get_children_count(); ++i)
        children.push_back(element->get_child(int(i)));
    bool pruned = false;
    for (const litehtml::element::ptr& child : children) {
        const int childTables = tables + (isTable(child) ? 1 : 0);
        // Boxes at depth 100 stay and those at 101 go, with the root at 0; likewise a fifth nested
        // table stays and a sixth goes. This also bounds the recursion here.
        if (depth + 1 > kMaxDepth || childTables > kMaxTableNesting) {
            element->removeChild(child);
            pruned = true;
        } else {
            // The call stands left of the || so that it runs even when pruned is already true;
            // swapped, later branches would stay unpruned.
            pruned = pruneDeepBoxes(child, depth + 1, childTables) || pruned;
        }
    }
    return pruned;
}

}  // namespace

WebDocument::WebDocument(std::string utf8Html, std::string pageUrl, Size viewport)
    : html_(std::move(utf8Html))
    , pageUrl_(std::move(pageUrl))
    , container_(pageUrl_, pixels(viewport))
{
    reparse();
}

WebDocument::~WebDocument()
{
    // The document gives its fonts back to the container, so it goes first.
    document_.reset();
}

void WebDocument::reparse()
{
    // The old document returns its fonts to the container before the new one starts asking for its
    // own.
    document_.reset();
    document_ = litehtml::document::createFromUTF8(html_.c_str(), &container_, &layoutContext());
    if (document_ && document_->root() && pruneDeepBoxes(document_->root(), 0, 0))
        hylog("web: %s nests boxes too deeply; the deepest are not shown",
            URL::forLog(pageUrl_).c_str());
}

Size WebDocument::layout(Size viewport)
{
    // The new viewport must be in place before media_changed, which has litehtml ask the container
    // for it again. A width that rounds to 0 is laid out as 1.
    container_.setViewport(pixels(viewport));
    if (!document_)
        return {};
    document_->media_changed();
    document_->render(std::max(1, int(std::lround(viewport.width))));
    return size();
}

Size WebDocument::size() const
{
    return document_ ? Size{double(document_->width()), double(document_->height())} : Size{};
}

void WebDocument::draw(GraphicsContext& context, const Rect& clip) const
{
    if (!document_)
        return;
    // The extra pixel makes up for rounding the origin down: x 10.6 with width 20 ends at 30.6,
    // and 10 + 20 would stop short of it, while 10 + 21 does not.
    const litehtml::position area(int(std::floor(clip.x)), int(std::floor(clip.y)),
        int(std::ceil(clip.width)) + 1, int(std::ceil(clip.height)) + 1);
    document_->draw(reinterpret_cast<litehtml::uint_ptr>(&context), 0, 0, &area);
}

std::optional<std::string> WebDocument::linkAt(Point point)
{
    if (!document_)
        return std::nullopt;
    const int x = int(point.x);
    const int y = int(point.y);
    litehtml::position::vector changed;
    // Drops a link left from an earlier click, so that a click on plain text cannot return it. The
    // press and release then make litehtml call on_anchor_click if they land on a link.
    container_.takeClickedLink();
    document_->on_lbutton_down(x, y, x, y, changed);
    document_->on_lbutton_up(x, y, x, y, changed);
    return container_.takeClickedLink();
}

std::optional<WebDocument::Refresh> WebDocument::refresh() const
{
    if (!document_ || !document_->root())
        return std::nullopt;
    // The first usable refresh wins; one with a bad delay or an address that does not resolve is
    // passed over for the next.
    for (const litehtml::element::ptr& meta : document_->root()->select_all("meta")) {
        const char* equiv = meta->get_attr("http-equiv");
        const char* content = meta->get_attr("content");
        if (equiv == nullptr || content == nullptr || !equalsIgnoringCase(equiv, "refresh"))
            continue;
        const auto parsed = parseRefresh(content);
        if (!parsed)
            continue;
        const std::optional<std::string> url = parsed->second.empty()
            ? std::optional<std::string>(pageUrl_)
            : container_.resolve(parsed->second);
        if (url)
            return Refresh{parsed->first, *url};
    }
    return std::nullopt;
}
