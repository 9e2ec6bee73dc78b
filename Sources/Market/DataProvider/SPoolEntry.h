#pragma once

#include <cstdint>
#include <string>

// When and at what price a security entered a stock pool. The entry time is packed into 32
// bits: minute in bits 0-5, hour 6-10, day 11-15, month 16-19, year 20-31.
class SPoolEntry {
public:
    int32_t in_time = 0;
    int32_t in_price = 0;

    // The entry date as eight digits (20120305), the time as hour and two-digit minute (930),
    // and both as "03/05 09:30".
    const std::string& getDateString();
    const std::string& getTimeString();
    const std::string& getInPoolTimeString();

    std::string strinpooltime, strDate, strTime;

private:
    uint32_t field(int shift, uint32_t mask) const { return (uint32_t(in_time) >> shift) & mask; }
    uint32_t minute() const { return field(0, 0x3F); }
    uint32_t hour() const { return field(6, 0x1F); }
    uint32_t day() const { return field(11, 0x1F); }
    uint32_t month() const { return field(16, 0x0F); }
    uint32_t year() const { return field(20, 0xFFF); }
};
