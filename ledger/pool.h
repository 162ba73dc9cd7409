// Fixed-size slots handed out from chunks that grow geometrically, with a free list for slots
// given back. A million-transaction account then costs a few dozen allocations instead of two
// million, slots that follow each other in the file sit next to each other in memory, and a run
// of slots can take a whole block of records straight from the file.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

template <typename T>
class Pool {
  public:
    // nullptr when memory cannot be had (or the test limit is reached); the slot is
    // value-initialised (all zero for the plain structs kept here).
    T* Take() {
        T* slot = TakeRaw();
        return slot == nullptr ? nullptr : new (slot) T{};
    }

    // Up to `wanted` consecutive slots, left as they are, for the caller to fill; their number
    // goes to `granted` (0 with nullptr when memory is short). Slots the caller does not keep
    // go back with Give().
    T* TakeRun(std::size_t wanted, std::size_t* granted) {
        *granted = 0;
        if (limit_ != 0) wanted = limit_ > live_ ? std::min(wanted, limit_ - live_) : 0;
        if (wanted == 0) return nullptr;
        if (used_ == capacity_ && !NextChunk(wanted)) return nullptr;
        T* run = Slot(used_);
        *granted = std::min(wanted, capacity_ - used_);
        used_ += *granted;
        live_ += *granted;
        return run;
    }

    void Give(T* slot) {
        if (slot == nullptr) return;
        auto* link = reinterpret_cast<FreeLink*>(slot);
        link->next = free_;
        free_ = link;
        --live_;
    }

    // Gives back every slot at once. The chunks are kept for the next account, which then
    // needs no fresh memory from the system unless it is larger.
    void Clear() {
        free_ = nullptr;
        live_ = 0;
        chunk_ = 0;
        used_ = 0;
        capacity_ = chunks_.empty() ? 0 : chunks_[0].size;
    }

    void SetLimitForTesting(std::size_t limit) { limit_ = limit; }

  private:
    struct FreeLink {
        FreeLink* next;
    };
    struct Chunk {
        std::unique_ptr<std::byte[]> bytes;
        std::size_t size;
    };
    static_assert(sizeof(T) >= sizeof(FreeLink) && alignof(T) <= alignof(std::max_align_t));
    static constexpr std::size_t kFirstChunk = 64;
    static constexpr std::size_t kLargestChunk = 1 << 16;

    T* Slot(std::size_t i) { return reinterpret_cast<T*>(chunks_[chunk_].bytes.get()) + i; }

    T* TakeRaw() {
        if (limit_ != 0 && live_ >= limit_) return nullptr;
        if (free_ != nullptr) {
            T* slot = reinterpret_cast<T*>(free_);
            free_ = free_->next;
            ++live_;
            return slot;
        }
        if (used_ == capacity_ && !NextChunk(1)) return nullptr;
        ++live_;
        return Slot(used_++);
    }

    // Moves to the next kept chunk, or allocates one: twice the last, or as large as a run asks.
    bool NextChunk(std::size_t wanted) {
        if (!chunks_.empty() && chunk_ + 1 < chunks_.size()) {
            ++chunk_;
        } else {
            const std::size_t doubled = chunks_.empty() ? kFirstChunk : chunks_.back().size * 2;
            const std::size_t size = std::min(std::max(doubled, wanted), kLargestChunk);
            std::unique_ptr<std::byte[]> bytes(new (std::nothrow) std::byte[size * sizeof(T)]);
            if (!bytes) return false;
            chunks_.push_back(Chunk{std::move(bytes), size});
            chunk_ = chunks_.size() - 1;
        }
        used_ = 0;
        capacity_ = chunks_[chunk_].size;
        return true;
    }

    std::vector<Chunk> chunks_;
    std::size_t chunk_ = 0;     // the chunk slots are taken from
    std::size_t used_ = 0;      // slots of that chunk handed out
    std::size_t capacity_ = 0;  // its size; 0 before the first chunk
    FreeLink* free_ = nullptr;
    std::size_t live_ = 0;
    std::size_t limit_ = 0;
};
