#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct TourContext;

// A security of the quote server's market, as one of its answers named it.
struct TourSecurity {
    std::string code;  // with its market prefix
    std::string name;

    // The code without its two-letter market prefix, as a user types it on the keypad.
    std::string typedCode() const { return code.size() > 2 ? code.substr(2) : code; }
};

// The securities the steps show, taken from what the quote server answered (the first row of a
// list, a product list a step has shown), never named in advance, so that a server with a market
// of its own is walked through its own codes. A list is asked for once, when a step first needs
// one of its rows; none when the server does not give it, and the step is then skipped.
class TourMarket {
public:
    // The first share of the A-share list in code order, and its first share of the kind whose
    // chart screens show the turnover and the Level-2 indicators.
    const TourSecurity* share(TourContext& tour);
    const TourSecurity* listedShare(TourContext& tour);
    // The first index of the national index list in code order.
    const TourSecurity* index(TourContext& tour);
    // The first fund of the open-fund list.
    const TourSecurity* fund(TourContext& tour);

    // The contracts of the futures product list a step showed, in its order; the futures areas
    // open its first contract and put its last on the chart stage, so that both differ when the
    // list holds two.
    void noteContracts(std::vector<TourSecurity> contracts);
    const TourSecurity* firstContract() const;
    const TourSecurity* lastContract() const;

private:
    using Ask = std::function<std::optional<TourSecurity>(TourContext&)>;
    // The security asked for once: nothing asked yet, or the answer (none when none came).
    using Slot = std::optional<std::optional<TourSecurity>>;
    static const TourSecurity* pick(Slot& slot, TourContext& tour, const Ask& ask);

    Slot share_;
    Slot listedShare_;
    Slot index_;
    Slot fund_;
    std::vector<TourSecurity> contracts_;
};
