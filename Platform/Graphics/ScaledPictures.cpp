/*
 * Resampled copies sit in one map shared by all threads under one mutex. copyAt() looks a copy up
 * under the lock, resamples without it when there is none, then locks again to store the result,
 * dropping the least recently used copies to make room. A destroy hook on the source picture
 * removes its copies when it dies.
 */
#include "Graphics/ScaledPictures.h"

#include <cstdint>
#include <limits>
#include <compare>
#include <map>
#include <mutex>

namespace {

// The picture compares first, so all sizes of one picture lie side by side in the map. The key
// holds a bare address and no reference, so it does not keep the picture alive.
struct Key {
    const cairo_surface_t* picture;
    int width, height;
    auto operator<=>(const Key&) const = default;
};

// The map owns one reference to the pixels. A larger lastUse means a later use, counted by
// Held::uses.
struct Copy {
    cairo_surface_t* pixels;
    size_t bytes;
    uint64_t lastUse;
};

// Pictures are drawn and die on any thread.
struct Held {
    std::mutex mutex;
    std::map<Key, Copy> copies;
    size_t bytes = 0;
    uint64_t uses = 0;

    // Call with the mutex held. Only the map's reference is dropped, so a caller still drawing
    // with the copy keeps its pixels.
    void forget(std::map<Key, Copy>::iterator copy)
    {
        bytes -= copy->second.bytes;
        cairo_surface_destroy(copy->second.pixels);
        copies.erase(copy);
    }
    void makeRoomFor(size_t more)
    {
        // With 3 MiB held and 2 MiB wanted, copies go until at most 2 MiB remain. copyAt() has
        // already refused anything larger than the whole bound, so there is room once the loop
        // ends.
        while (!copies.empty() && bytes + more > ScaledPictures::kMostBytes) {
            auto oldest = copies.begin();
            for (auto copy = copies.begin(); copy != copies.end(); ++copy) {
                if (copy->second.lastUse < oldest->second.lastUse)
                    oldest = copy;
            }
            forget(oldest);
        }
    }
};

// Never destroyed: pictures held by other statics die after this file's statics would.
Held& held()
{
    static Held* const copies = new Held;
    return *copies;
}

// Set on a picture with copies, so that its copies go when it does and a new picture made where
// it was never finds them.
const cairo_user_data_key_t kCopiesOf{};

void pictureDestroyed(void* picture)
{
    Held& all = held();
    const std::lock_guard lock(all.mutex);
    const auto* dying = static_cast<const cairo_surface_t*>(picture);
    constexpr int kLowest = std::numeric_limits<int>::min();
    // No real size sorts below these two, so this lands on the picture's first copy.
    auto copy = all.copies.lower_bound({dying, kLowest, kLowest});
    // The iterator steps on before forget() erases the entry it pointed to.
    while (copy != all.copies.end() && copy->first.picture == dying)
        all.forget(copy++);
}

cairo_surface_t* resample(const Surface& picture, int width, int height)
{
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(copy);
    cairo_scale(cr, double(width) / picture.width(), double(height) / picture.height());
    cairo_set_source_surface(cr, picture.cairoSurface(), 0, 0);
    // Without padding the filter would mix transparent pixels from outside the picture into its
    // edges.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(copy);
    return copy;
}

}  // namespace

cairo_surface_t* ScaledPictures::copyAt(const Surface& picture, int width, int height)
{
    // A 1024 x 1024 copy is exactly 4 MiB and still passes. A negative size wraps here but is
    // refused by the next test.
    const size_t bytes = size_t(width) * size_t(height) * 4;
    if (!picture.isFrozen() || width <= 0 || height <= 0 || bytes > kMostBytes)
        return nullptr;
    cairo_surface_t* source = picture.cairoSurface();
    const Key key{source, width, height};
    Held& all = held();
    {
        const std::lock_guard lock(all.mutex);
        const auto found = all.copies.find(key);
        if (found != all.copies.end()) {
            found->second.lastUse = ++all.uses;
            // The reference is taken under the lock, so another thread cannot evict and free the
            // copy first.
            return cairo_surface_reference(found->second.pixels);
        }
    }
    // Done without the lock, so a slow resample does not hold up other threads' draws.
    cairo_surface_t* made = resample(picture, width, height);
    if (cairo_surface_status(made) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(made);
        return nullptr;
    }
    const std::lock_guard lock(all.mutex);
    // The hook must be in place before a copy is stored, or the copy would outlast its picture. It
    // is set once and serves all sizes.
    if (cairo_surface_get_user_data(source, &kCopiesOf) == nullptr &&
        cairo_surface_set_user_data(source, &kCopiesOf, source, pictureDestroyed) !=
            CAIRO_STATUS_SUCCESS) {
        return made;  // used once, not kept
    }
    // Another thread may have made the same copy meanwhile: the one kept serves both.
    const auto found = all.copies.find(key);
    if (found != all.copies.end()) {
        cairo_surface_destroy(made);
        found->second.lastUse = ++all.uses;
        return cairo_surface_reference(found->second.pixels);
    }
    all.makeRoomFor(bytes);
    all.copies.emplace(key, Copy{made, bytes, ++all.uses});
    all.bytes += bytes;
    // The reference from creation now belongs to the map, and this second one to the caller.
    return cairo_surface_reference(made);
}

void ScaledPictures::releaseIdle()
{
    Held& all = held();
    const std::lock_guard lock(all.mutex);
    while (!all.copies.empty())
        all.forget(all.copies.begin());
}
