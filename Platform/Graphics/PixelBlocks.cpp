#include "Graphics/PixelBlocks.h"

#include <array>
#include <cstring>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace {

constexpr size_t kSmallestBlock = 64 * 1024;
constexpr int kBlockSizes = 5;  // 64 KiB to 1 MiB, doubling

constexpr size_t blockBytes(int size)
{
    return kSmallestBlock << size;
}

std::mutex blocksMutex;
std::array<std::vector<void*>, kBlockSizes> idleBlocks;
size_t idleBytes = 0;
// How far each block's pages are filled in, in whole pages: a block taken again is filled in
// only beyond that (asking the kernel again over pages it has costs more than clearing them).
std::unordered_map<void*, size_t> filledBytes;

const cairo_user_data_key_t kBlockKey{};

// The smallest block size that holds the bytes; kBlockSizes when none is big enough.
int blockSizeFor(size_t bytes)
{
    int size = 0;
    while (size < kBlockSizes && blockBytes(size) < bytes)
        ++size;
    return size;
}

// Fills in at once the pages the first `bytes` of a block lie on, where the kernel can (Linux
// 5.14 on); elsewhere they fault in as they are first drawn. The rest of the block stays
// without memory until a larger surface takes it: a block costs what the largest surface it
// held used, not its size (a 320 x 296 chart's 379 KB, not 512 KiB). Called under the mutex.
void fillIn(void* block, size_t bytes)
{
    static const size_t page = size_t(sysconf(_SC_PAGESIZE));
    size_t& filled = filledBytes[block];
    if (bytes <= filled)
        return;
#ifdef MADV_POPULATE_WRITE
    madvise(static_cast<unsigned char*>(block) + filled, bytes - filled, MADV_POPULATE_WRITE);
#endif
    filled = (bytes + page - 1) / page * page;
}

void unmap(void* block, int size)
{
    filledBytes.erase(block);
    munmap(block, blockBytes(size));
}

void* newBlock(int size, size_t bytes)
{
    void* block =
        mmap(nullptr, blockBytes(size), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        return nullptr;
    const std::lock_guard lock(blocksMutex);
    fillIn(block, bytes);
    return block;
}

// A block whose first `bytes` are zero and filled in: an idle one cleared, else a new one (zero
// from the kernel); null when no memory could be had.
void* takeBlock(int size, size_t bytes)
{
    {
        const std::lock_guard lock(blocksMutex);
        std::vector<void*>& idle = idleBlocks[size_t(size)];
        if (!idle.empty()) {
            void* block = idle.back();
            idle.pop_back();
            idleBytes -= blockBytes(size);
            fillIn(block, bytes);
            std::memset(block, 0, bytes);
            return block;
        }
    }
    return newBlock(size, bytes);
}

template <int size> void giveBack(void* block)
{
    {
        const std::lock_guard lock(blocksMutex);
        if (idleBytes + blockBytes(size) <= PixelBlocks::kKeptBytes) {
            idleBlocks[size_t(size)].push_back(block);
            idleBytes += blockBytes(size);
            return;
        }
        unmap(block, size);
    }
}

constexpr std::array<cairo_destroy_func_t, kBlockSizes> kGiveBack = {
    giveBack<0>, giveBack<1>, giveBack<2>, giveBack<3>, giveBack<4>};

}  // namespace

cairo_surface_t* PixelBlocks::createSurface(int width, int height)
{
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    const size_t bytes = stride > 0 && height > 0 ? size_t(stride) * size_t(height) : 0;
    const int size = blockSizeFor(bytes);
    void* block = bytes >= kSmallestBlock && size < kBlockSizes ? takeBlock(size, bytes) : nullptr;
    if (block == nullptr)
        return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        static_cast<unsigned char*>(block), CAIRO_FORMAT_ARGB32, width, height, stride);
    if (cairo_surface_set_user_data(surface, &kBlockKey, block, kGiveBack[size_t(size)]) !=
        CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        kGiveBack[size_t(size)](block);
        return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    }
    return surface;
}

size_t PixelBlocks::keptBytes()
{
    const std::lock_guard lock(blocksMutex);
    return idleBytes;
}

void PixelBlocks::releaseIdle(size_t keptAtMost)
{
    const std::lock_guard lock(blocksMutex);
    for (int size = kBlockSizes - 1; size >= 0; --size) {
        std::vector<void*>& idle = idleBlocks[size_t(size)];
        while (idleBytes > keptAtMost && !idle.empty()) {
            unmap(idle.back(), size);
            idle.pop_back();
            idleBytes -= blockBytes(size);
        }
    }
}
