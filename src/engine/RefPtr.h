#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "engine/Ref.h"

// Owning smart pointer over an intrusive count (see Ref). Converts implicitly from a raw
// pointer (the count lives in the object, so this is safe) and from RefPtr<Derived>.
// Main thread only, like Ref.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : ptr_(p) { retainPointer(); }
    RefPtr(const RefPtr& o) : ptr_(o.ptr_) { retainPointer(); }
    RefPtr(RefPtr&& o) noexcept : ptr_(o.ptr_) { o.ptr_ = nullptr; }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    RefPtr(const RefPtr<U>& o) : ptr_(o.get()) {
        retainPointer();
    }
    ~RefPtr() { releasePointer(); }

    RefPtr& operator=(const RefPtr& o) {
        RefPtr(o).swap(*this);
        return *this;
    }
    RefPtr& operator=(RefPtr&& o) noexcept {
        RefPtr(std::move(o)).swap(*this);
        return *this;
    }
    RefPtr& operator=(std::nullptr_t) {
        RefPtr().swap(*this);
        return *this;
    }

    // The object (not an extra owner), or null.
    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    bool operator==(const RefPtr& o) const { return ptr_ == o.ptr_; }
    bool operator==(std::nullptr_t) const { return ptr_ == nullptr; }
    void swap(RefPtr& o) noexcept { std::swap(ptr_, o.ptr_); }

private:
    void retainPointer() {
        if (ptr_) ptr_->retain();
    }
    void releasePointer() {
        if (ptr_) ptr_->release();
    }
    T* ptr_ = nullptr;
};

// Makes a new T owned by the returned pointer (count 1).
template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args) {
    return RefPtr<T>(new T(std::forward<Args>(args)...));
}
