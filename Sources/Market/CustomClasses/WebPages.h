#pragma once

#include <string>

// The web pages of the configured news, community and payment hosts, shown on the web page
// screen. Codes and the user name reach an address only in a form that cannot leave the path or
// the query they are put in.
class WebPages {
public:
    // The configured web hosts the pages are on.
    enum class WebHost { News, Community, Payment };
    // "http://" host and path; empty when the host is not configured.
    static std::string webAddress(WebHost host, const std::string& path);
    // The information page of a security on the news host (the F10 style chooses the page);
    // empty for a code that is no security code or without the host.
    static std::string securityInformationAddress(const std::string& code);
    // The F10 page of a security in a style (0 the traditional page, 1 the chart page); empty
    // as above.
    static std::string f10Address(const std::string& code, int f10InfoIndex);
    // The web page screen shows the address under the title; nothing without an address or
    // while that screen is not built.
    static void showWebPage(const std::string& address, const std::string& title);
    // A page by its index (0 to 11); an index without an address shows nothing.
    static void showPageOfIndex(int pageIndex, const std::string& code);
    // The information page of a security, titled "信息浏览".
    static void showSecurityInformation(const std::string& code);
};
