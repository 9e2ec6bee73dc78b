/*
 * Builds the bytes of a server-list answer from plain fields: two counted server lists, three
 * texts, two flag bytes and the optional tail. A reader depends on that order because nothing in
 * the bytes names a field.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The body of a server-list answer (type 1000), as a scheduling or quote server sends it.
struct ServerListAnswer {
    std::vector<std::string> quoteServers;
    std::vector<std::string> tradeServers;
    std::string login, version, download;
    uint8_t update = 0, forceUpdate = 0;
    std::vector<uint8_t> loginFirst;  // the optional last byte

    std::vector<uint8_t> body() const
    {
        std::vector<uint8_t> out;
        // Little-endian, so 300 becomes 2C 01; sizes above 65535 lose their high bits.
        const auto u16 = [&](size_t v) {
            out.push_back(uint8_t(v));
            out.push_back(uint8_t(v >> 8));
        };
        const auto text = [&](const std::string& s) {
            u16(s.size());
            out.insert(out.end(), s.begin(), s.end());
        };
        for (const auto* list : {&quoteServers, &tradeServers}) {
            u16(list->size());
            for (const std::string& server : *list)
                text(server);
        }
        text(login);
        text(version);
        text(download);
        out.push_back(update);
        out.push_back(forceUpdate);
        out.insert(out.end(), loginFirst.begin(), loginFirst.end());
        return out;
    }
};
