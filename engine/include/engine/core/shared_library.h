#pragma once

#include <string>

namespace engine {

// A shared library opened on first use and kept for the whole process, so
// that a run that never needs it (a headless check, the start-up before the
// first sound) never loads it nor the libraries it brings. Never closed:
// what it allocated stays valid to the end, and a leak checker can still
// name it.
class SharedLibrary {
public:
    explicit SharedLibrary(std::string soname);
    // Opens it the first time; false (with the reason kept for Load) if it cannot be.
    bool Open();
    // The function's address, or nullptr; Open first.
    void* Function(const char* name) const;
    // Points `slot` at the named function; false (with the reason kept for Load)
    // when the library has none.
    template <class Fn>
    bool Bind(Fn*& slot, const char* name) {
        slot = reinterpret_cast<Fn*>(Function(name));
        if (!slot) error_ = soname_ + " has no " + name;
        return slot != nullptr;
    }
    // A table of its functions, bound once: `bindAll` binds each with Bind
    // and says whether all were there. The table, or nullptr (with the
    // reason in `error`) while the library or one of them is missing.
    template <class Table, class BindAll>
    const Table* Load(Table& table, BindAll&& bindAll, std::string& error) {
        if (bound_) return &table;
        if (!Open() || !bindAll(*this)) {
            error = error_;
            return nullptr;
        }
        bound_ = true;
        return &table;
    }

private:
    std::string soname_;
    void* handle_ = nullptr;
    bool tried_ = false;
    bool bound_ = false;
    std::string error_;
};

}  // namespace engine
