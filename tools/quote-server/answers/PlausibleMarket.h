#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A small market for local runs: the two main indexes, a handful of A-shares (of both share
// kinds) in three sectors and three futures contracts, each with a trading day of minute points
// (09:30-11:30 and 13:00-15:00) walked from a fixed seed, so every run and every answer tells the
// same day. Before the open the day has no points yet: every security has only its previous
// close, and its price, open, high, low, average and volumes are 0, as a server tells them then.
class PlausibleMarket {
public:
    static constexpr uint32_t kDefaultSeed = 20120509;

    // The open and the close of the trading day, and the end of its morning session (HHMM).
    static constexpr int32_t kOpen = 930;
    static constexpr int32_t kClose = 1500;
    static constexpr int32_t kMidday = 1130;

    // Which market the server plays. The default seed gives the market above; any other seed
    // a market of its own (other share and contract codes, other list lengths) around the same
    // two indexes and futures classes. The day so far ends at `clock` (HHMM, a minute of the
    // sessions), as a server tells the day before the close: its points stop there while the
    // answers still announce both sessions. A clock before the open plays the market before its
    // first trade.
    struct Choice {
        uint32_t seed = kDefaultSeed;
        int32_t clock = kClose;
    };
    // Takes effect only before the market is first used.
    static void choose(const Choice& choice);

    // The minutes of the trading day (HHMM), 09:30 to 11:30, then 13:01 to 15:00, up to the
    // clock; none before the open.
    static std::vector<int32_t> tradingMinutes(int32_t clock);

    struct Minute {
        int32_t time = 0;    // HHMM
        int32_t price = 0;   // scaled by 10^digits
        int32_t volume = 0;  // cumulative, in hands
        int32_t average = 0;
    };

    struct Security {
        std::string code;  // with its market prefix
        std::string name;
        std::string initials;  // the pinyin initials of the name, in capitals
        int8_t type = 0;       // 0 index, 1 or 3 share, 7 futures
        int8_t digits = 2;
        int16_t unit = 100;
        int32_t lastclose = 0;
        int32_t settlement = 0;   // futures: the previous settlement
        int32_t position = 0;     // futures: the previous day's open interest
        std::vector<Minute> day;  // empty before the open
        int32_t amount = 0;       // turnover of the day, in units of 10,000
        int32_t usualVolume = 0;  // hands a whole trading day trades

        bool futures() const { return type == 7; }
        bool share() const { return type == 1 || type == 3; }
        bool traded() const { return !day.empty(); }
        // The latest minute point; before the open one of zeros (no price, no volume).
        const Minute& latest() const;
        // The first price of the day, its highest and its lowest; 0 before the open.
        int32_t open() const;
        int32_t high() const;
        int32_t low() const;
        // The latest price against the previous close; 0 before the open.
        int32_t change() const;
    };

    // A sector: its list id, its own code and name, and the codes of its shares.
    struct Sector {
        uint16_t id = 0;
        std::string code;
        std::string name;
        std::vector<std::string> members;
    };

    // The market the server plays, built once from the choice.
    static const PlausibleMarket& shared();
    explicit PlausibleMarket(const Choice& choice);

    // The security whose code is given, or one whose code starts with the text (as a search
    // keystroke sends it); none for an empty text or no match.
    const Security* find(std::string_view code) const;
    // The same, when it finds a share; none for an index or a futures contract.
    const Security* findShare(std::string_view code) const;
    const std::vector<Security>& securities() const { return securities_; }
    const Security& shanghaiIndex() const { return securities_[0]; }
    const Security& shenzhenIndex() const { return securities_[1]; }
    // Whether the day has traded yet: false before the open.
    bool hasOpened() const { return shanghaiIndex().traded(); }
    const std::vector<Sector>& sectors() const { return sectors_; }
    // The sector a share belongs to; none for an index, a futures contract or an unknown code.
    const Sector* sectorOf(std::string_view code) const;
    // The rows of the Shanghai A-share list: the market's Shanghai shares, then listed shares
    // the market does not trade.
    std::size_t shanghaiListRows() const { return shanghaiListRows_; }

private:
    std::vector<Security> securities_;
    std::vector<Sector> sectors_;
    std::size_t shanghaiListRows_ = 0;
};
