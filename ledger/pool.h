// Fixed-size slots handed out from chunks that grow geometrically, with a free list for slots
// given back. A million-transaction account then costs a few dozen allocations instead of two
// million, and nodes that follow each other in the file sit next to each other in memory.
#pragma once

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
        if (limit_ != 0 && live_ >= limit_) return nullptr;
        T* slot = nullptr;
        if (free_ != nullptr) {
            slot = reinterpret_cast<T*>(free_);
            free_ = free_->next;
        } else {
            if (used_ == capacity_ && !Grow()) return nullptr;
            slot = reinterpret_cast<T*>(chunks_.back().get()) + used_++;
        }
        ++live_;
        return new (slot) T{};
    }

    void Give(T* slot) {
        if (slot == nullptr) return;
        auto* link = reinterpret_cast<FreeLink*>(slot);
        link->next = free_;
        free_ = link;
        --live_;
    }

    // Releases every chunk at once; every slot handed out is invalid afterwards.
    void Clear() {
        chunks_.clear();
        free_ = nullptr;
        used_ = capacity_ = live_ = 0;
        next_size_ = kFirstChunk;
    }

    void SetLimitForTesting(std::size_t limit) { limit_ = limit; }

private:
    struct FreeLink {
        FreeLink* next;
    };
    static_assert(sizeof(T) >= sizeof(FreeLink) && alignof(T) <= alignof(std::max_align_t));
    static constexpr std::size_t kFirstChunk = 64;
    static constexpr std::size_t kLargestChunk = 1 << 16;

    bool Grow() {
        std::unique_ptr<std::byte[]> chunk(new (std::nothrow) std::byte[next_size_ * sizeof(T)]);
        if (!chunk) return false;
        chunks_.push_back(std::move(chunk));
        capacity_ = next_size_;
        used_ = 0;
        if (next_size_ < kLargestChunk) next_size_ *= 2;
        return true;
    }

    std::vector<std::unique_ptr<std::byte[]>> chunks_;
    FreeLink* free_ = nullptr;
    std::size_t used_ = 0;
    std::size_t capacity_ = 0;
    std::size_t live_ = 0;
    std::size_t next_size_ = kFirstChunk;
    std::size_t limit_ = 0;
};
