#pragma once

#include <vector>

namespace engine {

// A working list for one call, taken from those earlier calls gave back, so
// that a call made every frame does not allocate its list every frame. Calls
// may nest (a destroy from an OnDestroy): each has its own list.
template <class T>
class ScratchList {
public:
    ScratchList() {
        if (Lists* pool = Pool(); pool && !pool->lists.empty()) {
            list_ = std::move(pool->lists.back());
            pool->lists.pop_back();
        }
    }
    ~ScratchList() {
        list_.clear();
        if (Lists* pool = Pool()) pool->lists.push_back(std::move(list_));
    }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;

    std::vector<T>& operator*() { return list_; }
    std::vector<T>* operator->() { return &list_; }

private:
    struct Lists {
        std::vector<std::vector<T>> lists;
        ~Lists() { gone = true; }
    };
    // Set as the thread's lists go at its exit; trivial, so it outlives them:
    // a call made later (from a static's destructor) works on a list of its own.
    static inline thread_local bool gone = false;

    static Lists* Pool() {
        if (gone) return nullptr;
        thread_local Lists pool;
        return &pool;
    }

    std::vector<T> list_;
};

}  // namespace engine
