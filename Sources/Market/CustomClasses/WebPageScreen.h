#pragma once

#include <string>

// What the screen base asks of the web page screen (kept in its slot): load an address, and
// the signed user query that community pages take.
class WebPageScreen {
public:
    virtual ~WebPageScreen() = default;

    virtual void loadUrl(const std::string& address) = 0;
    virtual std::string convertGuessURL() const = 0;
};
