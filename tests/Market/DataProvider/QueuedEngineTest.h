#pragma once

#include "Market/DataProvider/OfflineEngineTest.h"
#include "support/EngineInternals.h"

#include <cstdint>
#include <vector>

// An offline engine that also takes answers, handed to its dispatch as a server sends them.
class QueuedEngineTest : public OfflineEngineTest {
protected:
    // An answer of the given request kind, of the engine's current generation unless
    // otherGeneration flips some of its bits.
    void receive(uint16_t type, const Bytes& body, int kind = 0, uint16_t attributes = 0,
        uint8_t otherGeneration = 0)
    {
        Bytes packet(7);
        DataEngine::setHeader(packet.data(), type, uint16_t(body.size()));
        packet[0] = uint8_t(((EngineInternals::ctag__(*e) & 0x3F) ^ otherGeneration) | kind << 6);
        packet[3] = uint8_t(attributes);
        packet.insert(packet.end(), body.begin(), body.end());
        EngineInternals::procResponse(*e, packet.data(), int(packet.size()));
    }
};
