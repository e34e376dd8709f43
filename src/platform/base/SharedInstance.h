// The class-level shared instance a controller publishes: the one component of its kind in the running scene,
// reached by every other component as T::Instance. Said once here instead of in every controller.
#pragma once

namespace corvalen::platform {

template <class T>
class SharedInstance {
public:
    // The published component, or nullptr before it publishes and after it withdraws.
    static inline T* Instance = nullptr;

protected:
    SharedInstance() = default;
    ~SharedInstance() = default;

    void PublishInstance() { Instance = static_cast<T*>(this); }
    // Only its own publication: a newer component of the kind that published since keeps its place.
    void WithdrawInstance() {
        if (Instance == static_cast<T*>(this)) {
            Instance = nullptr;
        }
    }
};

}  // namespace corvalen::platform
