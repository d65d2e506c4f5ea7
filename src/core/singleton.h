#pragma once
// Base of every scene-wide controller: `T::Instante` is the registered instance of T.
// The first instance created registers; a later one is neither registered nor destroyed and keeps
// running its own moments. When the registered instance is destroyed the slot empties, so the
// same controller in a newly loaded scene can register again.
#include "platform/runtime/component.h"

namespace ember::core {

template <typename T>
class Singleton : public Behaviour {
public:
    static inline T* Instante = nullptr;

protected:
    using Behaviour::Behaviour;
    ~Singleton() override {
        if (registered_ == this) {
            Instante = nullptr;
            registered_ = nullptr;
        }
    }
    /// Controllers with a creation step of their own override this and call it first.
    void OnCreate() override {
        if (Instante != nullptr) return;
        Instante = static_cast<T*>(this);
        registered_ = this;
    }

private:
    // Compared as an address only: in the destructor the T part no longer exists to cast to.
    static inline const void* registered_ = nullptr;
};

}  // namespace ember::core
