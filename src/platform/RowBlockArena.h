#pragma once
// Row blocks of a catalog being read, carved from a few large mappings
// instead of one heap allocation each. A million rows read at once would
// otherwise cost a million mallocs and a page fault for every 4 KiB of fresh
// memory; here a mapping of up to 64 MiB asks for huge pages and is faulted in
// 2 MiB at a time, and its blocks lie back to back with no heap header.
//
// While a `Scope` lives, `allocate` on its thread takes from the scope's arena;
// elsewhere it hands out nothing and rows allocate as usual. Each mapping
// counts its live blocks and goes back to the system when the last of them is
// released, on whatever thread, once the scope has stopped filling it.
#include <cstddef>
#include <cstdint>

namespace sv::platform {

class RowBlockArena {
  public:
    // A read of fewer rows keeps to the heap: a mapping would cost it more
    // than the faults it saves.
    static constexpr std::size_t kHeapBytesFirst = std::size_t{1} << 20;

    // Makes a fresh arena the current one of this thread; the arena it hid, if
    // any, is current again afterwards. The first `heapBytesFirst` bytes of
    // blocks come from the heap as usual. Ending the scope gives the unused
    // tail of its last mapping back to the system.
    class Scope {
      public:
        explicit Scope(std::size_t heapBytesFirst = kHeapBytesFirst);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        RowBlockArena* arena_;
        RowBlockArena* outer_;
    };

    // A block from the current arena. `chunkClass` (never 0) names the size of
    // the mapping holding it and must come back to `release`; a block of no
    // arena has class 0 and a null `memory`.
    struct Placement {
        void* memory = nullptr;
        unsigned chunkClass = 0;
    };
    static constexpr unsigned kChunkClassBits = 3;

    // `bytes` at an 8-byte boundary from this thread's arena, or nothing when
    // no scope is open, the block is too large for a mapping or no mapping is
    // to be had.
    static Placement allocate(std::size_t bytes);
    // `bytes` is the size asked for the block.
    static void release(void* block, std::size_t bytes, unsigned chunkClass) noexcept;

    // Mappings of row blocks alive in the process.
    static std::size_t liveChunks();

    ~RowBlockArena();

  private:
    struct Chunk;

    explicit RowBlockArena(std::size_t heapBytesFirst) : heapBytesLeft_(heapBytesFirst) {}
    RowBlockArena(const RowBlockArena&) = delete;
    RowBlockArena& operator=(const RowBlockArena&) = delete;

    void* take(std::size_t bytes);
    bool openChunk();
    void closeChunk();

    std::size_t heapBytesLeft_;
    Chunk* chunk_ = nullptr;
    unsigned chunkClass_ = 0;
    char* next_ = nullptr;
    char* populated_ = nullptr;
    char* end_ = nullptr;
    std::size_t handedOut_ = 0;
    unsigned nextClass_ = 1;
};

}  // namespace sv::platform
