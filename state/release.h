// Releasing the display's and the screens' objects: each only if present,
// and null afterwards, so a release may follow a partial set-up or run twice.
#pragma once

#include <windows.h>

template <typename T>
void releaseObject(T*& object)
{
    if (object) {
        object->Release();
        object = nullptr;
    }
}

template <typename T>
void deleteObject(T& object)
{
    if (object) {
        DeleteObject(object);
        object = nullptr;
    }
}
