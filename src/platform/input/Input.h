// Input as one frame sees it: keys that went down this frame, keys held, and touches with their phase.
// Backends and tests queue raw events at any time; the frame's input phase turns them into this state.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "platform/input/Key.h"
#include "platform/math/Vector2.h"

namespace corvalen::platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;  // screen pixels, origin bottom-left
};

class Input {
public:
    // Raw events, in the order they happened. A press and release between two frames still shows as
    // "went down" in the next frame; a touch that begins and ends between two frames shows Began, then Ended.
    void QueueKeyDown(Key key);
    void QueueKeyUp(Key key);
    void QueueTouchDown(int fingerId, Vector2 position);
    void QueueTouchMove(int fingerId, Vector2 position);
    void QueueTouchUp(int fingerId, Vector2 position);
    // Ends every touch at once (the window lost focus, say).
    void QueueCancelTouches();

    // The frame's input phase.
    void BeginFrame();

    bool GetKeyDown(Key key) const;
    bool GetKey(Key key) const;

    int TouchCount() const { return static_cast<int>(touches_.size()); }
    // The touch at index (0 is the first); a default touch for an index past the list.
    Touch GetTouch(int index) const;
    const std::vector<Touch>& Touches() const { return touches_; }

    // Whether the pointer (the first touch, or the last pointer position) lies over a user-interface element.
    // The user-interface layer installs the test; without one nothing is over the interface.
    bool IsPointerOverUI() const;
    void SetPointerOverUiTest(std::function<bool(Vector2)> test) { overUi_ = std::move(test); }
    Vector2 PointerPosition() const { return pointer_; }

private:
    enum class RawKind { KeyDown, KeyUp, TouchDown, TouchMove, TouchUp, CancelTouches };
    struct RawEvent {
        RawKind kind;
        Key key;
        int fingerId;
        Vector2 position;
    };

    Touch* FindTouch(int fingerId);

    std::vector<RawEvent> queue_;
    std::vector<RawEvent> later_;
    std::array<bool, KeyCount> down_{};
    std::array<bool, KeyCount> held_{};
    std::vector<Touch> touches_;
    Vector2 pointer_;
    std::function<bool(Vector2)> overUi_;
};

}  // namespace corvalen::platform
