/*
 * Lets key handlers read Shift from a key event instead of the live keyboard. ShiftKeyDown prefers
 * the override while one is active, and ScopedKeyModifiers restores the previous override when it
 * ends.
 */
#include "platform/widgets/Keyboard.h"

#include <QGuiApplication>

namespace platform {

namespace {
bool g_active = false;
Qt::KeyboardModifiers g_modifiers;
} // namespace

bool ShiftKeyDown()
{
    const Qt::KeyboardModifiers mods = g_active ? g_modifiers : QGuiApplication::keyboardModifiers();
    return mods.testFlag(Qt::ShiftModifier);
}

ScopedKeyModifiers::ScopedKeyModifiers(Qt::KeyboardModifiers modifiers) : hadPrevious_(g_active), previous_(g_modifiers)
{
    g_active = true;
    g_modifiers = modifiers;
}

ScopedKeyModifiers::~ScopedKeyModifiers()
{
    g_active = hadPrevious_;
    g_modifiers = previous_;
}

} // namespace platform
