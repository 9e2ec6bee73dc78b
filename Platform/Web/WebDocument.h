#pragma once

#include "Graphics/Geometry.h"
#include "Web/WebPageContainer.h"

#include <optional>
#include <string>

class GraphicsContext;

// One page parsed and laid out by litehtml: its size at a width, its drawing, the link under a
// click, and the navigation it asks for by itself (<meta http-equiv="refresh">). Pictures and
// style sheets that arrive later are handed to the container; style sheets need a new parse
// (reparse), pictures only a new layout.
class WebDocument {
public:
    struct Refresh {
        double delay = 0;
        std::string url;  // absolute; the page itself when it names none
    };

    WebDocument(std::string utf8Html, std::string pageUrl, Size viewport);
    ~WebDocument();
    WebDocument(const WebDocument&) = delete;
    WebDocument& operator=(const WebDocument&) = delete;

    WebPageContainer& container() { return container_; }

    void reparse();
    // Lays the page out within the width (the viewport's height stays); the page's size.
    Size layout(Size viewport);
    Size size() const;
    // Draws the part of the page inside the clip, the page's origin at the context's origin.
    void draw(GraphicsContext& context, const Rect& clip) const;
    // The absolute address of the link a click at the point lands on.
    std::optional<std::string> linkAt(Point point);
    std::optional<Refresh> refresh() const;

private:
    std::string html_;
    std::string pageUrl_;
    WebPageContainer container_;
    litehtml::document::ptr document_;
};
