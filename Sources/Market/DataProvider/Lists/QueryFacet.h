#pragma once

#include <string_view>

struct QueryState;

// The code and security queries' part of the engine's face: their requests, the reader of the
// securities found and the command that forgets them. DataEngine derives from it, so screens ask
// the engine itself; the bodies are with the family's parsers in DataEngine+Queries.cpp.
class QueryFacet {
public:
    void requestKeyQuery(std::string_view key);
    void requestSecurityQuery(std::string_view text);
    const QueryState& queries() const;
    void forgetSecurityQuery();

protected:
    QueryFacet() = default;
    ~QueryFacet() = default;
};
