// Keyboard state as the program's key handlers see it.
#pragma once

#include <Qt>

namespace platform {

// True while Shift is held. While a key event is being handed to a handler (a list
// cell's key-down), this is the Shift state carried by that event, so a handler that
// asks sees the key as it was typed rather than the keyboard a moment later.
bool ShiftKeyDown();

// Makes ShiftKeyDown() answer from the given modifiers for the object's lifetime.
// Nests: the previous state comes back on destruction.
class ScopedKeyModifiers {
public:
    explicit ScopedKeyModifiers(Qt::KeyboardModifiers modifiers);
    ~ScopedKeyModifiers();
    ScopedKeyModifiers(const ScopedKeyModifiers&) = delete;
    ScopedKeyModifiers& operator=(const ScopedKeyModifiers&) = delete;

private:
    bool hadPrevious_;
    Qt::KeyboardModifiers previous_;
};

} // namespace platform
