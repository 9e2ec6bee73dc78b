#pragma once

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <utility>
#include <vector>

// A vector whose room outlives it. When it goes, its room is kept as a spare, and the next one
// made of the same element type starts in the largest spare: new calculators and price columns
// (another security, a chart opened again) write their results into pages that a former one
// already touched, rather than fresh ones, whose first touch costs a fault of tens of
// microseconds each on a loaded virtual machine. Up to kSpares rooms are kept per element
// type, each no larger than the vectors that gave it back.
template <typename T> class RecycledVector : public std::vector<T> {
public:
    static constexpr size_t kSpares = 16;

    RecycledVector()
        : std::vector<T>(spares().take())
    {
    }
    RecycledVector(const RecycledVector&) = default;
    RecycledVector& operator=(const RecycledVector&) = default;
    // A move takes the room along and leaves none to keep.
    RecycledVector(RecycledVector&&) noexcept = default;
    RecycledVector& operator=(RecycledVector&&) noexcept = default;
    ~RecycledVector() { spares().keep(std::move(static_cast<std::vector<T>&>(*this))); }

private:
    class Spares {
    public:
        std::vector<T> take()
        {
            const std::lock_guard lock(m_mutex);
            if (m_rooms.empty())
                return {};
            const auto largest = std::max_element(m_rooms.begin(), m_rooms.end(), byRoom);
            std::vector<T> room = std::move(*largest);
            m_rooms.erase(largest);
            return room;
        }
        // A room given back when all are kept replaces the smallest if it is larger.
        void keep(std::vector<T>&& values)
        {
            values.clear();
            if (values.capacity() == 0)
                return;
            const std::lock_guard lock(m_mutex);
            if (m_rooms.size() < kSpares) {
                m_rooms.push_back(std::move(values));
                return;
            }
            const auto smallest = std::min_element(m_rooms.begin(), m_rooms.end(), byRoom);
            if (smallest->capacity() < values.capacity())
                *smallest = std::move(values);
        }

    private:
        static bool byRoom(const std::vector<T>& a, const std::vector<T>& b)
        {
            return a.capacity() < b.capacity();
        }

        std::mutex m_mutex;
        std::vector<std::vector<T>> m_rooms;
    };

    // Never destroyed: vectors held by statics may go after every other static.
    static Spares& spares()
    {
        static Spares* const kept = new Spares;
        return *kept;
    }
};
